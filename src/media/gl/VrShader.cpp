/*
 * Draws a flat view into a panorama: for each pixel the fragment stage casts a ray, turns it by
 * the view's rotation and reads the texture where the ray points.
 */
#include "media/gl/VrShader.h"

#include <glad/gl.h>

namespace {

// At zoom 0.5 the view spans the 75 degrees of `HorizontalFov`, at 1 about 42. With both rotations
// at 0.5, the middle ray (0, 0, 1) gives u = 0.75 and, before any halving, v = 0.5.
constexpr const char* FragmentSource = R"(
uniform sampler2D Texture;
uniform vec2 rotation;
uniform float zoom;
uniform float aspect_ratio;
uniform float video_aspect_ratio;

const float PI = 3.1415926535;
const float HorizontalFov = 75.0 * PI / 180.0;

vec3 Turn(vec3 ray, vec2 angle)
{
    vec2 c = cos(angle);
    vec2 s = sin(angle);
    ray = vec3(ray.x, c.y * ray.y + s.y * ray.z, -s.y * ray.y + c.y * ray.z);
    return vec3(c.x * ray.x + s.x * ray.z, ray.y, -s.x * ray.x + c.x * ray.z);
}

void main()
{
    vec2 extent = tan(HorizontalFov / 2.0) * vec2(1.0, -1.0 / aspect_ratio);
    vec3 ray = normalize(Turn(vec3((Frag_UV - 0.5) * extent, zoom), (rotation - 0.5) * vec2(2.0 * PI, PI)));

    vec2 uv = vec2((atan(ray.z, ray.x) + PI) / (2.0 * PI), acos(-ray.y) / PI);
    if (video_aspect_ratio <= 1.0) {
        uv.y *= 0.5;
    }
    Out_Color = texture(Texture, uv);
}
)";

} // namespace

VrShader::VrShader() : ShaderBase(FragmentSource) {}

void VrShader::Use(const View& view)
{
    // The glUniform calls write to the program in use, so the switch comes first.
    ShaderBase::Use();
    glUniform2f(Location("rotation"), view.rotation.x, view.rotation.y);
    glUniform1f(Location("zoom"), view.zoom);
    glUniform1f(Location("aspect_ratio"), view.aspectRatio);
    glUniform1f(Location("video_aspect_ratio"), view.videoAspectRatio);
}

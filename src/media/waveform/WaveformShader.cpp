/*
 * Colors each pixel by its depth inside a bar that is centred on the image's middle line and as
 * high as the scaled loudness. `Use` hands over the texture and the uniforms that the fragment
 * source reads.
 */
#include "media/waveform/WaveformShader.h"

#include <glad/gl.h>

namespace {

constexpr const char* FragmentSource = R"(
uniform sampler2D audio;
uniform float scaleAudio;
uniform float SamplingOffset;
uniform vec3 Color;

const float RimDepth = 0.0625;
const float CoreDepth = 0.25;
const float FadeWidth = 0.01;
const vec3 Teal = vec3(0.16470588235, 0.61568627451, 0.56078431372);
const vec3 Sand = vec3(0.91372549019, 0.76862745098, 0.41568627451);

vec3 Palette(float r1, float r2)
{
    return mix(Teal, mix(Sand, Color, r2), sqrt(r1));
}

void main()
{
    float height = texture(audio, vec2(Frag_UV.x + SamplingOffset, 0.0)).r * scaleAudio;
    float depth = height / 2.0 - abs(Frag_UV.y - 0.5);

    vec3 rim = Palette(Color.x + Color.y, Color.x + Color.z);
    vec3 middle = Palette(Color.y + Color.z, Color.y + Color.x);
    vec3 core = Palette(Color.z + Color.x, Color.z + Color.y);
    vec3 color = mix(mix(rim, middle, smoothstep(0.0, RimDepth, depth)), core, smoothstep(RimDepth, CoreDepth, depth));
    Out_Color = vec4(color, smoothstep(-FadeWidth, 0.0, depth));
}
)";

} // namespace

WaveformShader::WaveformShader() : ShaderBase(FragmentSource) {}

void WaveformShader::Use(const GlTexture& loudness, float samplingOffset, float scale,
                         const std::array<float, 3>& color)
{
    // Comes first because the `glUniform` calls act on the program in use.
    ShaderBase::Use();
    SetSampler("audio", loudness);
    glUniform1f(Location("SamplingOffset"), samplingOffset);
    glUniform1f(Location("scaleAudio"), scale);
    glUniform3fv(Location("Color"), 1, color.data());
}

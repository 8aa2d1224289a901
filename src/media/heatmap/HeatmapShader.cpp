/*
 * Looks up the speed at each pixel's horizontal place, turns it into a colour of the ramp and
 * scales that by the vertical coordinate.
 */
#include "media/heatmap/HeatmapShader.h"

namespace {

// Speed 0.5 gives x = 2.5, halfway between cyan and green. At speed 1, x is 5, and the limit on i
// keeps `Ramp[i + 1]` inside the array.
constexpr const char* FragmentSource = R"(
uniform sampler2D speedTex;

const int Steps = 5;
const vec3 Ramp[Steps + 1] = vec3[](vec3(0, 0, 0), vec3(30, 144, 255), vec3(0, 255, 255),
                                    vec3(0, 255, 0), vec3(255, 255, 0), vec3(255, 0, 0));

void main()
{
    float x = texture(speedTex, vec2(Frag_UV.x, 0.0)).r * Steps;
    int i = min(int(x), Steps - 1);
    vec3 color = mix(Ramp[i], Ramp[i + 1], smoothstep(0.0, 1.0, x - i)) / 255.0;
    Out_Color = vec4(color * Frag_UV.y, 1.0);
}
)";

} // namespace

HeatmapShader::HeatmapShader() : ShaderBase(FragmentSource) {}

void HeatmapShader::Use(const GlTexture& speeds)
{
    ShaderBase::Use();
    SetSampler("speedTex", speeds);
}

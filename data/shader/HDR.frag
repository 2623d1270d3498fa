// Tone mapping of the half-float scene colour into the 8-bit chain: the colour is scaled by the
// exposure and by the middle grey over the scene's assumed average luminance (no luminance is
// measured), then compressed by the extended Reinhard curve, which maps kWhite to 1.
// With exposure 1 and middle grey 0.1 the scene value 1.0 shows as 0.625 and 2.0 as white.
// A non-zero halfScreen leaves the left half untouched, to compare.

uniform sampler2D gHDRMap;
uniform float exposure;
uniform float g_fMiddleGrey;
uniform int halfScreen;

in vec2 texCoord;

out vec4 fragColor;

const float kAverageLuminance = 0.1;
const float kWhite = 2.0;

vec3 ToneMap(vec3 hdr) {
    vec3 scaled = max(hdr, vec3(0.0)) * exposure * g_fMiddleGrey / kAverageLuminance;
    return scaled * (1.0 + scaled / (kWhite * kWhite)) / (1.0 + scaled);
}

void main() {
    vec3 hdr = texture(gHDRMap, texCoord).rgb;
    vec3 colour = (halfScreen != 0 && texCoord.x < 0.5) ? hdr : ToneMap(hdr);
    fragColor = vec4(clamp(colour, 0.0, 1.0), 1.0);
}

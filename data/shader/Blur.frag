// One direction of the bloom's blur: the weighted sum of the taps at their offsets. The tap count
// (BLUR_TAPS, at most the arrays' size) is fixed when the shader is compiled, so the loop unrolls;
// the engine compiles one program per count and draws a kernel with the one of its count.

const int kMaxSamples = 7;
#ifndef BLUR_TAPS
#define BLUR_TAPS kMaxSamples
#endif

uniform sampler2D textureMap;
uniform float weight[kMaxSamples];
uniform vec2 samplePoints[kMaxSamples];

in vec2 texCoord;

out vec4 fragColor;

void main() {
    vec4 sum = vec4(0.0);
    for (int i = 0; i < BLUR_TAPS; ++i) {
        sum += weight[i] * texture(textureMap, texCoord + samplePoints[i]);
    }
    fragColor = sum;
}

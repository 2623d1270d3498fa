// One direction of the bloom's blur: the weighted sum of the taps at their offsets. The tap count
// is fixed when the shader is compiled, so the loop unrolls; the taps past the kernel's sample
// count have weight 0 and add nothing.

const int kMaxSamples = 7;

uniform sampler2D textureMap;
uniform float weight[kMaxSamples];
uniform vec2 samplePoints[kMaxSamples];

in vec2 texCoord;

out vec4 fragColor;

void main() {
    vec4 sum = vec4(0.0);
    for (int i = 0; i < kMaxSamples; ++i) {
        sum += weight[i] * texture(textureMap, texCoord + samplePoints[i]);
    }
    fragColor = sum;
}

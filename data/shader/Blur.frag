// One direction of the bloom's blur: the weighted sum of sampleSize taps at their offsets.

const int kMaxSamples = 7;

uniform sampler2D textureMap;
uniform float weight[kMaxSamples];
uniform vec2 samplePoints[kMaxSamples];
uniform int sampleSize;

in vec2 texCoord;

out vec4 fragColor;

void main() {
    int count = clamp(sampleSize, 0, kMaxSamples);
    vec4 sum = vec4(0.0);
    for (int i = 0; i < count; ++i) {
        sum += weight[i] * texture(textureMap, texCoord + samplePoints[i]);
    }
    fragColor = sum;
}

// The effect chain's output: the last result as it is.

uniform sampler2D albedoMap;

in vec2 texCoord;

out vec4 fragColor;

void main() {
    fragColor = vec4(texture(albedoMap, texCoord).rgb, 1.0);
}

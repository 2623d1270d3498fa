// Overlay sprites: the texture as it is.

uniform sampler2D gSampler;

in vec2 texCoord;

out vec4 fragColor;

void main() {
    fragColor = texture(gSampler, texCoord);
}

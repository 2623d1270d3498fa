// Overlay text: the glyph textures hold coverage in red only; the text colour gives the rest.

uniform sampler2D gSampler;
uniform vec4 vColor;

in vec2 texCoord;

out vec4 fragColor;

void main() {
    fragColor = vec4(vColor.rgb, vColor.a * texture(gSampler, texCoord).r);
}

// The bloom's combine: the blurred glow (unit 0) added over the tone-mapped image (unit 1).
// Added rather than averaged, so the image keeps its brightness where nothing glows.

uniform sampler2D albedoMap1;
uniform sampler2D albedoMap2;

in vec2 texCoord;

out vec4 fragColor;

void main() {
    vec3 glow = texture(albedoMap1, texCoord).rgb;
    vec3 image = texture(albedoMap2, texCoord).rgb;
    fragColor = vec4(image + glow, 1.0);
}

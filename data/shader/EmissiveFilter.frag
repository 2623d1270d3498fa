// The bloom's source: what the scene's emissive target marks as glowing (unit 1), dimmed where the
// tone-mapped image (unit 0) shows it dark, so glows follow what is actually on screen.

uniform sampler2D albedoMap1;
uniform sampler2D albedoMap2;

in vec2 texCoord;

out vec4 fragColor;

void main() {
    vec3 shown = texture(albedoMap1, texCoord).rgb;
    vec3 glow = texture(albedoMap2, texCoord).rgb;
    fragColor = vec4(glow * (0.5 + 0.5 * shown), 1.0);
}

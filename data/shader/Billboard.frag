// Particle sprites, blended additively: the sprite tinted and weighted by its alpha, so that its
// transparent parts add nothing. Particles light the scene colour and glow through the emissive
// target; they add nothing to the normals.

uniform sampler2D gColorMap;
uniform vec4 gTint;

in vec2 texCoord;

layout(location = 0) out vec4 outAlbedo;
layout(location = 1) out vec4 outNormal;
layout(location = 2) out vec4 outEmissive;

void main() {
    vec4 sprite = texture(gColorMap, texCoord) * gTint;
    vec4 light = vec4(sprite.rgb * sprite.a, sprite.a);
    outAlbedo = light;
    outNormal = vec4(0.0);
    outEmissive = light;
}

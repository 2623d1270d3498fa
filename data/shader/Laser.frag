// Laser beams: the beam texture tinted by the beam colour, which arrives multiplied by 10, so the
// beam is brighter than white in the scene colour and is written to the emissive target to bloom.

uniform sampler2D gSampler;
uniform vec4 color;

in vec2 texCoord;

layout(location = 0) out vec4 outAlbedo;
layout(location = 1) out vec4 outNormal;
layout(location = 2) out vec4 outEmissive;

void main() {
    vec4 beam = texture(gSampler, texCoord) * color;
    outAlbedo = beam;
    outNormal = vec4(0.5, 0.5, 1.0, beam.a);
    outEmissive = beam;
}

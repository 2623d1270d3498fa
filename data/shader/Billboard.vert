// Particles as points: the position at 0 and the particle's scale at 1, as the particle system feeds them.

layout(location = 0) in vec3 Position;
layout(location = 1) in float Scale;

out float particleScale;

void main() {
    gl_Position = vec4(Position, 1.0);
    particleScale = Scale;
}

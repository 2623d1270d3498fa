// The particle update's input: one particle record per point, at the locations the particle
// system feeds. The geometry shader does the work.

layout(location = 0) in float Type;
layout(location = 1) in vec3 Position;
layout(location = 2) in vec3 Velocity;
layout(location = 3) in float Age;
layout(location = 4) in float Scale;

out float Type0;
out vec3 Position0;
out vec3 Velocity0;
out float Age0;
out float Scale0;

void main() {
    Type0 = Type;
    Position0 = Position;
    Velocity0 = Velocity;
    Age0 = Age;
    Scale0 = Scale;
}

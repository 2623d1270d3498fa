// One step of the GPU particles, captured by transform feedback (no pixels are drawn).
//
// The first record is the launcher (type 0). It always sits at the emitter's position, so a system
// that was reset and parked restarts where its emitter is, and it is written first so that it
// survives when the buffer is full (the oldest particles, written last, are the ones dropped). It is
// invisible (scale 0). Its age counts the seconds since it last emitted; once that reaches
// gLauncherLifetime it emits this frame's gNewParticles new particles and starts counting again.
//
// A particle (type 1) keeps its remaining life in its age. It moves with its velocity, which the
// force accelerates, and is dropped when its life is over. Any other record of type 0 (zeroed
// slots after a reset) is dropped.

layout(points) in;
// 9 floats per record: 100 records stay within the 1024 output components every GL 3.3 driver allows.
layout(points, max_vertices = 100) out;

in float Type0[];
in vec3 Position0[];
in vec3 Velocity0[];
in float Age0[];
in float Scale0[];

out float Type1;
out vec3 Position1;
out vec3 Velocity1;
out float Age1;
out float Scale1;

uniform float gDeltaTimeMillis;  // the frame time, in seconds
uniform sampler1D gRandomTexture;
uniform float gTime;             // the system's whole seconds
uniform float gLauncherLifetime; // seconds between emissions
uniform int gNewParticles;
uniform float gParticleLifetime;
uniform float gRandomTime;
uniform vec3 gEmitterPosition;
uniform vec3 gBasedVelocity;
uniform vec3 gRandomVelocity;
uniform float gStartScale;
uniform float gRandScale;
uniform vec3 gRandomForce;
uniform float gRandom;           // a fresh random number (0 to 32767) per update
uniform float gSpawnOffset;

const float kLauncher = 0.0;
const float kParticle = 1.0;
const int kMaxNewParticles = 99;  // max_vertices minus the launcher

// Three numbers between 0 and 1 from the random texture (it repeats).
vec3 Random(float seed) {
    return texture(gRandomTexture, seed).xyz;
}

void EmitRecord(float type, vec3 position, vec3 velocity, float age, float scale) {
    Type1 = type;
    Position1 = position;
    Velocity1 = velocity;
    Age1 = age;
    Scale1 = scale;
    EmitVertex();
    EndPrimitive();
}

void UpdateLauncher() {
    float age = Age0[0] + gDeltaTimeMillis;
    bool emits = age >= gLauncherLifetime;
    EmitRecord(kLauncher, gEmitterPosition, Velocity0[0], emits ? 0.0 : age, 0.0);
    if (!emits) return;

    int count = clamp(gNewParticles, 0, kMaxNewParticles);
    float base = gRandom / 32768.0 + gTime * 0.0137;
    for (int i = 0; i < count; ++i) {
        float seed = base + float(i) * 0.0071;
        vec3 offset = Random(seed) * 2.0 - 1.0;
        vec3 spread = Random(seed + 0.37) * 2.0 - 1.0;
        vec3 extra = Random(seed + 0.61);
        EmitRecord(kParticle,
                   gEmitterPosition + offset * gSpawnOffset,
                   gBasedVelocity + spread * gRandomVelocity,
                   gParticleLifetime + extra.x * gRandomTime,
                   gStartScale + extra.y * gRandScale);
    }
}

void main() {
    if (Type0[0] < 0.5) {
        if (gl_PrimitiveIDIn == 0) UpdateLauncher();
        return;
    }
    float life = Age0[0] - gDeltaTimeMillis;
    if (life <= 0.0) return;
    vec3 velocity = Velocity0[0] + gRandomForce * gDeltaTimeMillis;
    EmitRecord(Type0[0], Position0[0] + velocity * gDeltaTimeMillis, velocity, life, Scale0[0]);
}

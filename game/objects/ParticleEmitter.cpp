/*
 * Drives a particle system from a game object and, for timed effects, runs the phases that end it.
 * Init binds the system and leaves the emitter untimed; Restart then opens a run and may set a
 * duration. Update feeds the system until Deactivate parks both and queues the emitter for its
 * pool.
 */
#include "game/objects/ParticleEmitter.h"

#include "engine/graphics/particles/ParticleSystem.h"
#include "engine/mathphysics/FrameTime.h"
#include "game/objects/Creators.h"

uint8_t g_EmitterWindDown = 0;

namespace {

constexpr float kWindDownLauncherLifetime = 10.0f;  // the launcher stays quiet while winding down
constexpr float kEndedLauncherLifetime = 100.0f;

}  // namespace

ParticleEmitter::~ParticleEmitter() {
    if (system == nullptr) return;
    system->position = kParkingSpot;
    system->active = 0;
}

void ParticleEmitter::Update() {
    if (system == nullptr) return;
    system->deltaTime = g_DeltaTime;
    system->position = desc.position;
    if (timed != 0) {
        elapsed += g_DeltaTime;
        // With a duration of 2 and no other emitter winding down, it emits until elapsed passes 2,
        // restarts the clock, and ends when elapsed passes 2 again, about four seconds in all.
        if (elapsed > duration && g_EmitterWindDown == 0) {
            g_EmitterWindDown = 1;
            elapsed = 0.0f;
            // New particles are invisible: the effect stops emitting and fades as its particles die.
            system->startScale = 0.0f;
            system->randomScale = 0.0f;
            system->launcherLifetime = kWindDownLauncherLifetime;
            BasicObject::Update();
            return;
        }
        if (elapsed > duration) {
            elapsed = 0.0f;
            Deactivate();
            g_EmitterWindDown = 0;
        }
    }
    // Also runs after Deactivate above, so box and matrix move to the parking spot in the same
    // frame.
    BasicObject::Update();
}

void ParticleEmitter::Deactivate() {
    if (ended) return;
    ended = true;
    // Keeps old EmitterLinks dead even after Restart clears the ended mark, because their stored
    // number no longer matches. Init leaves the count alone for the same reason.
    ++generation;
    elapsed = 0.0f;
    desc.position = kParkingSpot;
    if (system != nullptr) {
        system->position = kParkingSpot;
        system->active = 0;
        system->launcherLifetime = kEndedLauncherLifetime;
        // A system that never got its GPU buffers (made without a GL context) holds nothing to reset.
        if (system->vertexBuffers[0] != 0) system->Reset();
    }
    QueueForPool(ObjectCategory::ParticleEmitters);
}

void ParticleEmitter::Init(const EmitterDesc& record) {
    BasicObject::InitFromDesc(record.desc);
    system = record.system;
    particleFile = record.particleFile;
    elapsed = 0.0f;
    duration = 0.0f;
    timed = 0;
    ended = false;
}

void ParticleEmitter::Restart(float durationSeconds) {
    ended = false;
    elapsed = 0.0f;
    duration = durationSeconds;
    timed = durationSeconds > 0.0f ? 1 : 0;
}

BasicObject* CreateParticleEmitter(const void* record) { return CreateAndInit<ParticleEmitter, EmitterDesc>(record); }

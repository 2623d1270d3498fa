#pragma once
// The game object that drives one GPU particle system: it feeds the system its position and the
// frame time and, when timed, ends itself. Level emitters run for the whole match; effects spawned
// by name come from the ParticleEmitters pool and go back to it when they end.
//
// A timed emitter emits for one duration, winds down for a second (new particles get scale 0),
// then ends. g_EmitterWindDown is shared: while one emitter winds down, the next one whose time
// runs out ends at once.
//
// NOTE: an emitter that has ended may be handed to another effect at the next spawn. Owners keep
// an EmitterLink and drive the emitter only while the link is still live.

#include <cstdint>
#include <string>

#include "game/objects/BasicObject.h"

class ParticleSystem;

// Set while a timed emitter winds down; reset when a match starts.
extern uint8_t g_EmitterWindDown;

// The creation record of a ParticleEmitter.
struct EmitterDesc {
    ObjectDesc desc;
    ParticleSystem* system = nullptr;  // the system the emitter drives (the renderer's)
    std::string particleFile;          // the particle file's path

    EmitterDesc() = default;
    EmitterDesc(const ObjectDesc& description, ParticleSystem* system, std::string particleFile)
        : desc(description), system(system), particleFile(std::move(particleFile)) {}
};

class ParticleEmitter : public BasicObject {
public:
    // Moves its system's emitter to the parking spot and makes the system inactive, so a system
    // whose emitter is gone draws nothing.
    ~ParticleEmitter() override;
    // Only while it has a system: feeds the system, runs the timed phases, then box and matrix.
    void Update() override;
    // Ends the emitter: parks it and its system, makes the system inactive and resets it, and
    // queues the emitter for the ParticleEmitters pool. Once per run: a second call does nothing.
    void Deactivate() override;
    // Copies the record: description, system and file; untimed, elapsed 0.
    virtual void Init(const EmitterDesc& record);
    // Hands the emitter out for a new run: running again, timed when duration > 0, elapsed 0.
    void Restart(float durationSeconds);
    // Whether the emitter has ended since it was last handed out.
    bool HasEnded() const { return ended; }

    uint8_t timed = 0;      // the emitter ends itself
    float elapsed = 0.0f;   // seconds in the current phase
    float duration = 0.0f;  // seconds per phase of a timed emitter
    ParticleSystem* system = nullptr;  // owned by the renderer
    std::string particleFile;
    uint32_t generation = 0;  // goes up each time the emitter ends; EmitterLink compares it

private:
    bool ended = false;
};

// An owner's hold on an emitter: the emitter while it is still running the effect it was taken
// for, null once that run has ended (it may serve another effect by then).
struct EmitterLink {
    ParticleEmitter* emitter = nullptr;
    uint32_t generation = 0;

    EmitterLink() = default;
    explicit EmitterLink(ParticleEmitter* taken)
        : emitter(taken), generation(taken != nullptr ? taken->generation : 0) {}
    ParticleEmitter* Get() const {
        return emitter != nullptr && emitter->generation == generation && !emitter->HasEnded() ? emitter : nullptr;
    }
};

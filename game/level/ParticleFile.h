#pragma once
// Particle files: one `Particle` element whose attributes give an effect's look. The reader
// fills a plain record; ApplyParticleSettings writes it into a particle system.

#include <glm/glm.hpp>

#include <optional>
#include <string>

class ParticleSystem;
class TiXmlDocument;

// The values of one particle file, in the particle system's terms.
struct ParticleSettings {
    std::string texture;          // sprite file, also the system's name
    float lifetime = 0.0f;        // LifeTime
    float launcherLifetime = 0.0f;  // EmitRate: seconds between the launcher's emissions
    glm::vec3 velocity{0.0f};     // VelX/Y/Z
    glm::vec3 randomVelocity{0.0f};  // RVelX/Y/Z
    float startScale = 0.0f;      // Scale
    float spawnOffset = 0.0f;     // spawnOffset
    glm::vec3 force{0.0f};        // ForceX/Y/Z
    float randomLifetime = 0.0f;  // RandLife
    float randomScale = 0.0f;     // RScale
    glm::vec4 tint{0.0f};         // ColorR/G/B, Alpha
};

// Every system built from a particle file emits at this rate.
constexpr int kParticleFileSpawnRate = 500;

// Reads the first top-level `Particle` element of `document`. Empty, with the reason naming
// `fileName` on stdout, when there is none or it lacks a required attribute (Texture, LifeTime,
// EmitRate, Scale, spawnOffset, RandLife, RScale); the others default to 0.
std::optional<ParticleSettings> ReadParticleSettings(const TiXmlDocument& document, const std::string& fileName);

// Loads and reads the particle file at `path`. Empty when it cannot be read (reported).
std::optional<ParticleSettings> LoadParticleFile(const std::string& path);

// Writes the settings into the system, with spawnRate 500 and the given active flag. The sprite
// is not touched: it is loaded when the system is created.
void ApplyParticleSettings(const ParticleSettings& settings, bool active, ParticleSystem& system);

// The settings held by a system (the inverse of ApplyParticleSettings; texture = the name).
ParticleSettings ReadSettingsFromSystem(const ParticleSystem& system);
// The same into a record of the caller's, whose texture keeps its buffer when it is large enough.
void ReadSettingsFromSystem(const ParticleSystem& system, ParticleSettings& settings);

/*
 * Turns a particle file's XML into a ParticleSettings record and copies such records to and from a
 * live ParticleSystem. LoadParticleFile parses the document and passes it to ReadParticleSettings,
 * which hands back a finished record or nothing, so a caller gets no half-filled effect. The
 * reader and the two copy directions each list the fields by hand: a field added to the record has
 * to be added in all three places.
 */
#include "game/level/ParticleFile.h"

#include "engine/graphics/particles/ParticleSystem.h"
#include "game/level/LevelNumbers.h"
#include "game/level/LevelXml.h"

#include <tinyxml.h>

#include <cstdio>

namespace {

constexpr const char* kParticlePrefix = "PARTICLE";

}  // namespace

std::optional<ParticleSettings> ReadParticleSettings(const TiXmlDocument& document, const std::string& fileName) {
    const TiXmlElement* element = document.FirstChildElement("Particle");
    if (element == nullptr) {
        std::printf("%s: [%s] has no Particle element\n", kParticlePrefix, fileName.c_str());
        return std::nullopt;
    }
    ParticleSettings settings;
    const char* texture = element->Attribute("Texture");
    if (texture == nullptr) {
        std::printf("%s: [%s] lacks a Texture\n", kParticlePrefix, fileName.c_str());
        return std::nullopt;
    }
    // Assigning a null pointer to a std::string is undefined behaviour, so the check above has to
    // come first.
    settings.texture = texture;
    // The reads below run to the end even after a bad one; the reader gathers their outcome and is
    // asked for it once, after the last. The final argument of each read says whether the
    // attribute is required.
    EntryNumbers read(*element, fileName, "the effect is not shown", kParticlePrefix);
    read.Real("LifeTime", kSecondsRange, settings.lifetime, true);
    // Despite its name, EmitRate is a time in seconds and does not set spawnRate, which is a
    // constant for these systems.
    read.Real("EmitRate", kSecondsRange, settings.launcherLifetime, true);
    read.Real("Scale", kParticleScaleRange, settings.startScale, true);
    read.Real("spawnOffset", kParticleMotionRange, settings.spawnOffset, true);
    read.Real("RandLife", kSecondsRange, settings.randomLifetime, true);
    read.Real("RScale", kParticleScaleRange, settings.randomScale, true);
    read.Vec3("VelX", "VelY", "VelZ", kParticleMotionRange, settings.velocity, false);
    read.Vec3("RVelX", "RVelY", "RVelZ", kParticleMotionRange, settings.randomVelocity, false);
    read.Vec3("ForceX", "ForceY", "ForceZ", kParticleMotionRange, settings.force, false);
    read.Real("ColorR", kColourRange, settings.tint.r, false);
    read.Real("ColorG", kColourRange, settings.tint.g, false);
    read.Real("ColorB", kColourRange, settings.tint.b, false);
    read.Real("Alpha", kAlphaRange, settings.tint.a, false);
    if (!read.AllGood() || !read.NoneMissing()) return std::nullopt;
    return settings;
}

std::optional<ParticleSettings> LoadParticleFile(const std::string& path) {
    TiXmlDocument document;
    if (!LoadLevelXml(path, document, kParticlePrefix)) return std::nullopt;
    return ReadParticleSettings(document, path);
}

void ApplyParticleSettings(const ParticleSettings& settings, bool active, ParticleSystem& system) {
    system.name = settings.texture;
    system.lifetime = settings.lifetime;
    system.launcherLifetime = settings.launcherLifetime;
    system.velocity = settings.velocity;
    system.randomVelocity = settings.randomVelocity;
    system.startScale = settings.startScale;
    system.spawnOffset = settings.spawnOffset;
    system.force = settings.force;
    system.randomLifetime = settings.randomLifetime;
    system.randomScale = settings.randomScale;
    system.tint = settings.tint;
    // The record has no place for spawnRate and active, so reading the settings back from a system
    // drops both.
    system.spawnRate = kParticleFileSpawnRate;
    system.active = active ? 1 : 0;
}

ParticleSettings ReadSettingsFromSystem(const ParticleSystem& system) {
    ParticleSettings settings;
    ReadSettingsFromSystem(system, settings);
    return settings;
}

// Overwrites every field of the record, so one reused for several systems keeps nothing of the
// previous one.
void ReadSettingsFromSystem(const ParticleSystem& system, ParticleSettings& settings) {
    settings.texture = system.name;
    settings.lifetime = system.lifetime;
    settings.launcherLifetime = system.launcherLifetime;
    settings.velocity = system.velocity;
    settings.randomVelocity = system.randomVelocity;
    settings.startScale = system.startScale;
    settings.spawnOffset = system.spawnOffset;
    settings.force = system.force;
    settings.randomLifetime = system.randomLifetime;
    settings.randomScale = system.randomScale;
    settings.tint = system.tint;
}

/*
 * Carries an effect's values from XML into a ParticleSettings record, and between that record and
 * a ParticleSystem in both directions. LoadParticleFile parses the file and hands the document to
 * ReadParticleSettings; ApplyParticleSettings then writes the record to a system, and
 * ReadSettingsFromSystem recovers it without the file. A setting added to the record has to be
 * added to all three field lists, or it is lost on the way.
 */
#include "game/level/ParticleFile.h"

#include "engine/graphics/particles/ParticleSystem.h"
#include "game/level/LevelXml.h"

#include <tinyxml.h>

#include <cstdio>

namespace {

// An optional number: missing or unreadable leaves 0.
float OptionalFloat(const TiXmlElement& element, const char* name) {
    float value = 0.0f;
    // TinyXML leaves the variable alone when the query fails, so the initial 0 is what comes back.
    element.QueryFloatAttribute(name, &value);
    return value;
}

// A required number; false (reported) when it is missing or unreadable.
bool RequiredFloat(const TiXmlElement& element, const char* name, const std::string& fileName, float& value) {
    if (element.QueryFloatAttribute(name, &value) == TIXML_SUCCESS) return true;
    std::printf("PARTICLE: [%s] lacks a readable %s\n", fileName.c_str(), name);
    return false;
}

glm::vec3 OptionalVec3(const TiXmlElement& element, const char* x, const char* y, const char* z) {
    return {OptionalFloat(element, x), OptionalFloat(element, y), OptionalFloat(element, z)};
}

}  // namespace

std::optional<ParticleSettings> ReadParticleSettings(const TiXmlDocument& document, const std::string& fileName) {
    const TiXmlElement* element = document.FirstChildElement("Particle");
    if (element == nullptr) {
        std::printf("PARTICLE: [%s] has no Particle element\n", fileName.c_str());
        return std::nullopt;
    }
    ParticleSettings settings;
    const char* texture = element->Attribute("Texture");
    if (texture == nullptr) {
        std::printf("PARTICLE: [%s] lacks a Texture\n", fileName.c_str());
        return std::nullopt;
    }
    // The attribute text belongs to the document, which is a local in LoadParticleFile; copying it
    // into the string lets the settings outlive it.
    settings.texture = texture;
    // The && chain stops at the first failure, so a file lacking both Scale and RScale is reported
    // for Scale only.
    const bool complete = RequiredFloat(*element, "LifeTime", fileName, settings.lifetime) &&
                          RequiredFloat(*element, "EmitRate", fileName, settings.launcherLifetime) &&
                          RequiredFloat(*element, "Scale", fileName, settings.startScale) &&
                          RequiredFloat(*element, "spawnOffset", fileName, settings.spawnOffset) &&
                          RequiredFloat(*element, "RandLife", fileName, settings.randomLifetime) &&
                          RequiredFloat(*element, "RScale", fileName, settings.randomScale);
    if (!complete) return std::nullopt;
    settings.velocity = OptionalVec3(*element, "VelX", "VelY", "VelZ");
    settings.randomVelocity = OptionalVec3(*element, "RVelX", "RVelY", "RVelZ");
    settings.force = OptionalVec3(*element, "ForceX", "ForceY", "ForceZ");
    // A file without Alpha gets a tint alpha of 0, not 1.
    settings.tint = glm::vec4(OptionalVec3(*element, "ColorR", "ColorG", "ColorB"), OptionalFloat(*element, "Alpha"));
    return settings;
}

std::optional<ParticleSettings> LoadParticleFile(const std::string& path) {
    TiXmlDocument document;
    if (!LoadLevelXml(path, document)) return std::nullopt;
    return ReadParticleSettings(document, path);
}

void ApplyParticleSettings(const ParticleSettings& settings, bool active, ParticleSystem& system) {
    // The system's name doubles as the store for the sprite file, which is how
    // ReadSettingsFromSystem gets the texture back.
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
    // The rate is a constant outside the record, so reading settings back from a system skips it,
    // as it does the active flag.
    system.spawnRate = kParticleFileSpawnRate;
    system.active = active ? 1 : 0;
}

ParticleSettings ReadSettingsFromSystem(const ParticleSystem& system) {
    ParticleSettings settings;
    ReadSettingsFromSystem(system, settings);
    return settings;
}

// Assigns every field of the record, so one reused from call to call keeps nothing of the previous
// effect.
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

#include "game/objects/ParticleEffects.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "engine/graphics/Renderer.h"
#include "engine/graphics/assets/RenderInstance.h"
#include "engine/graphics/particles/ParticleSystem.h"
#include "game/level/Level.h"
#include "game/level/LevelNumbers.h"
#include "game/level/ParticleFile.h"
#include "game/objects/Creators.h"
#include "game/objects/ParticleEmitter.h"

namespace {

constexpr glm::vec3 kNoRotation{0.0f};
constexpr glm::vec3 kUnitScale{1.0f};

// A new emitter for the record, drawn (invisibly) with the template of GameObject id 1, in the
// ParticleEmitters list. Null when the level lacks that id (reported) or no creator is registered.
ParticleEmitter* CreateEmitter(Level& level, const EmitterDesc& record) {
    const auto found = level.templates.find(kEmitterTemplateId);
    if (found == level.templates.end() || level.renderer == nullptr) {
        std::printf("Level error: no object template for GameObject id %d\n", kEmitterTemplateId);
        std::fflush(stdout);
        return nullptr;
    }
    BasicObject* object = CallCreator(level.objectCreators, ObjectType::ParticleEmitter, &record);
    if (object == nullptr) return nullptr;
    object->desc.renderInstance = level.renderer->CreateRenderInstance(found->second, object);
    object->desc.renderInstance->visible = 0;
    level.objectLists.Add(ObjectCategory::ParticleEmitters, object);
    return static_cast<ParticleEmitter*>(object);
}

// Takes from the ParticleEmitters pool the first emitter whose system has this sprite (null: none),
// so a reused emitter always shows its effect's sprite.
ParticleEmitter* TakePooledEmitterWithSprite(Level& level, const std::string& sprite) {
    ObjectList& pool = level.objectLists.Pool(ObjectCategory::ParticleEmitters);
    const auto found = std::find_if(pool.begin(), pool.end(), [&sprite](BasicObject* object) {
        const ParticleEmitter* emitter = static_cast<const ParticleEmitter*>(object);
        return emitter->system != nullptr && emitter->system->name == sprite;
    });
    if (found == pool.end()) return nullptr;
    ParticleEmitter* emitter = static_cast<ParticleEmitter*>(*found);
    pool.erase(found);
    return emitter;
}

// A system made from the settings, active or not; null when it could not be made.
ParticleSystem* MakeSystemFrom(Level& level, const ParticleSettings& settings, bool active) {
    ParticleSystem* system = MakeParticleSystem(level, settings.texture, glm::vec3(0.0f));
    if (system != nullptr) ApplyParticleSettings(settings, active, *system);
    return system;
}

// The first effect of a name: reads the file, caches an inactive copy, and gives the active system
// to the pool's first emitter or to a new one.
ParticleEmitter* StartFirstEffect(Level& level, const std::string& name, const EmitterDesc& base) {
    const std::optional<ParticleSettings> settings = LoadParticleFile(base.particleFile);
    ParticleSystem* running = settings ? MakeSystemFrom(level, *settings, true) : nullptr;
    ParticleSystem* copy = running != nullptr ? MakeSystemFrom(level, *settings, false) : nullptr;
    if (copy == nullptr) {
        if (running != nullptr) running->active = 0;
        level.missingEffects.insert(name);
        return nullptr;
    }
    level.particleCache[name] = copy;

    ParticleEmitter* emitter =
        static_cast<ParticleEmitter*>(level.objectLists.TakeFromPool(ObjectCategory::ParticleEmitters));
    if (emitter == nullptr) return CreateEmitter(level, EmitterDesc(base.desc, running, base.particleFile));
    emitter->desc.position = base.desc.position;
    emitter->system = running;
    emitter->particleFile = base.particleFile;
    level.objectLists.Add(ObjectCategory::ParticleEmitters, emitter);
    return emitter;
}

// A later effect of a cached name on a pooled emitter that shows its sprite (null: none). The
// settings go through a record kept from call to call, so that a repeated effect allocates nothing
// in a match frame.
ParticleEmitter* RestartPooledEffect(Level& level, const ParticleSystem& cached, const glm::vec3& position) {
    ParticleEmitter* emitter = TakePooledEmitterWithSprite(level, cached.name);
    if (emitter == nullptr) return nullptr;
    static ParticleSettings settings;
    ReadSettingsFromSystem(cached, settings);
    emitter->desc.position = position;
    ApplyParticleSettings(settings, true, *emitter->system);
    level.objectLists.Add(ObjectCategory::ParticleEmitters, emitter);
    return emitter;
}

// A later effect of a cached name with no pooled emitter for it: a new system, no file read.
ParticleEmitter* StartCachedEffect(Level& level, const ParticleSystem& cached, const EmitterDesc& base) {
    ParticleSystem* system = MakeSystemFrom(level, ReadSettingsFromSystem(cached), true);
    if (system == nullptr) return nullptr;
    return CreateEmitter(level, EmitterDesc(base.desc, system, base.particleFile));
}

}  // namespace

ParticleSystem* MakeParticleSystem(Level& level, const std::string& spriteFile, const glm::vec3& position) {
    if (level.makeParticleSystem) return level.makeParticleSystem(spriteFile, position);
    if (level.renderer == nullptr) return nullptr;
    return level.renderer->CreateParticleSystem(spriteFile.c_str(), position);
}

ParticleEmitter* SpawnParticleEffect(const char* name, float x, float y, float z, float duration) {
    if (g_Level == nullptr || name == nullptr || !g_Level->objectLists.IsBuilt()) return nullptr;
    Level& level = *g_Level;
    // The caches' key; its buffer is kept from call to call (see RestartPooledEffect).
    static std::string key;
    key.assign(name);
    if (level.missingEffects.count(key) != 0) return nullptr;

    const glm::vec3 position(x, y, z);
    const auto cached = level.particleCache.find(key);
    const bool known = cached != level.particleCache.end();
    ParticleEmitter* emitter = known ? RestartPooledEffect(level, *cached->second, position) : nullptr;
    if (emitter == nullptr) {
        const ObjectDesc description(ObjectType::ParticleEmitter, 0, "Particle", kNoRotation, position, kUnitScale);
        const EmitterDesc base(description, nullptr, "data/Particle/" + key + ".xml");
        emitter = known ? StartCachedEffect(level, *cached->second, base) : StartFirstEffect(level, key, base);
    }
    if (emitter == nullptr) return nullptr;
    emitter->Restart(duration);
    emitter->desc.renderInstance->visible = 0;
    return emitter;
}

void Level::LoadEmitterList() {
    // A match start: no emitter is winding down.
    g_EmitterWindDown = 0;
    const TiXmlElement* section = document.FirstChildElement("EmitterList");
    if (section == nullptr) return;
    const std::string fileName = document.Value();
    for (const TiXmlElement* entry = section->FirstChildElement("Emitter"); entry != nullptr;
         entry = entry->NextSiblingElement()) {
        EntryNumbers read(*entry, fileName, "the emitter is skipped");
        const char* name = entry->Attribute("Name");
        const char* path = entry->Attribute("Path");
        int32_t type = 0;
        glm::vec3 position(0.0f);
        read.Whole("type", type);
        read.Vec3("PosX", "PosY", "PosZ", kPositionRange, position, false);
        if (!read.AllGood()) continue;
        if (name == nullptr || path == nullptr || entry->Attribute("type") == nullptr) {
            std::printf("Level error: [%s] %s lacks its Name, Path or type; skipped\n", fileName.c_str(),
                        read.Source().element.c_str());
            continue;
        }
        const std::optional<ParticleSettings> settings = LoadParticleFile(path);
        if (!settings) continue;
        ParticleSystem* system = MakeSystemFrom(*this, *settings, true);
        if (system == nullptr) continue;
        const ObjectDesc description(static_cast<ObjectType>(type), 0, name, kNoRotation, position, kUnitScale);
        CreateEmitter(*this, EmitterDesc(description, system, path));
    }
    std::fflush(stdout);
}

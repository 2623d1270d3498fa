/*
 * Tears a level down in two steps and gives the rest of the game access to the running level's
 * sounds and lights. Clear ends one run and keeps what a restart needs; Unload then drops that
 * too. The free functions work through g_Level and do nothing while it is null.
 */
#include "game/level/Level.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/particles/ParticleSystem.h"

Level* g_Level = nullptr;

namespace {

constexpr size_t kReservedSoundRequests = 32;
constexpr size_t kReservedSpawnPoints = 8;

}  // namespace

Level::Level() {
    soundRequests.reserve(kReservedSoundRequests);
    spawnPoints.reserve(kReservedSpawnPoints);
}

Level::~Level() {
    // The test keeps the end of one level from clearing a pointer to another.
    if (g_Level == this) g_Level = nullptr;
}

void Level::Clear() {
    spawnPoints.clear();
    playerCount = 0;
    // Objects go first, while the render instances and particle systems they may refer to still
    // exist.
    objectLists.DestroyAll();
    if (renderer != nullptr) {
        DeleteRenderInstances(renderer->assets.staticPool);
        DeleteRenderInstances(renderer->assets.animatedPool);
        DeleteRunParticleSystems();
    }
}

// Uses renderer without a test, so it needs one; Clear checks before calling.
void Level::DeleteRunParticleSystems() {
    // The emitters are gone: their systems go too, so that runs on the level do not pile systems
    // up. The cached copies stay for the next run.
    const auto cached = [this](const auto& system) {
        return std::any_of(particleCache.begin(), particleCache.end(),
                           [&system](const auto& entry) { return entry.second == system.get(); });
    };
    auto& systems = renderer->particleSystems;
    // The partition moves cached systems to the front in their old order and returns where the
    // rest begins. If only the second and third of three systems are cached, the first ends up
    // last and is erased.
    systems.erase(std::stable_partition(systems.begin(), systems.end(), cached), systems.end());
}

void Level::Unload() {
    // DestroyAll is not called here, so Clear must have run before.
    objectLists.active.clear();
    objectLists.pools.clear();
    templates.clear();
    // The cached systems die with the renderer's list below.
    particleCache.clear();
    if (renderer != nullptr) {
        renderer->ClearParticleSystems();
        renderer->ClearObjectTemplates();
    }
    if (g_Level == this) g_Level = nullptr;
}

void QueueSound(const std::string& name, float volume) {
    if (g_Level == nullptr) return;
    SoundRequest request;
    request.name = name;
    request.loop = 0;
    request.volume = volume;
    g_Level->soundRequests.push_back(std::move(request));
}

void StopChargeSound() {
    if (g_Level == nullptr) return;
    const SoundRequest* oldest = nullptr;
    // New entries sit at the front, so the walk goes on after a match and the last one found is
    // the oldest.
    for (const SoundRequest& request : g_Level->loopingSounds) {
        if (request.name == "Charge") oldest = &request;
    }
    // The slot is -1 until the sound starts; cast to unsigned, that would become a huge index.
    if (oldest != nullptr && oldest->loopingSlot >= 0) AudioStopLoop(static_cast<unsigned>(oldest->loopingSlot));
}

void AddPointLight(PointLight* light) {
    if (g_Level == nullptr || g_Level->renderer == nullptr) return;
    g_Level->renderer->pointLights.push_back(light);
}

void RemovePointLight(PointLight* light) {
    if (g_Level == nullptr || g_Level->renderer == nullptr) return;
    std::vector<PointLight*>& lights = g_Level->renderer->pointLights;
    auto found = std::find(lights.begin(), lights.end(), light);
    if (found != lights.end()) lights.erase(found);
}

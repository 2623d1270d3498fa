/*
 * Gives the spawners one route from a request to a listed object. SpawnObject checks the template,
 * tries the pool by the request's pick rule, and calls the creator only when the pool yields
 * nothing. FindCreator supplies that creator from the maps of g_Level, so a spawner asks it while
 * filling in its request. Both give an empty result without a level.
 */
#include "game/objects/ObjectFactory.h"

#include <cstdio>

#include "engine/graphics/Renderer.h"
#include "game/level/Level.h"
#include "game/objects/BasicObject.h"
#include "game/spawn/SpawnRequest.h"

namespace {

// The renderer's template index for a level-file id, or -1 (reported) when the level lacks it.
int32_t FindTemplate(const Level& level, int32_t templateRefId) {
    auto found = level.templates.find(templateRefId);
    const int32_t templateCount =
        level.renderer != nullptr ? static_cast<int32_t>(level.renderer->assets.objectTemplates.size()) : 0;
    // With no renderer the count is 0, so every id fails here. SpawnObject relies on this when it
    // later uses level.renderer unchecked.
    if (found == level.templates.end() || found->second < 0 || found->second >= templateCount) {
        std::printf("Level error: no object template for GameObject id %d\n", templateRefId);
        std::fflush(stdout);
        return -1;
    }
    return found->second;
}

BasicObject* TakePooled(ObjectLists& lists, const SpawnRequest& request) {
    if (request.pick == PoolPick::Front) return lists.TakeFromPool(request.category);
    return lists.TakeFromPoolByRefId(request.category, request.refId);
}

}  // namespace

Creator FindCreator(ObjectType type) {
    if (g_Level == nullptr) return nullptr;
    auto found = g_Level->objectCreators.find(type);
    return found != g_Level->objectCreators.end() ? found->second : nullptr;
}

Creator FindCreator(ProjectileType kind) {
    if (g_Level == nullptr) return nullptr;
    auto found = g_Level->projectileCreators.find(kind);
    return found != g_Level->projectileCreators.end() ? found->second : nullptr;
}

Spawned SpawnObject(const SpawnRequest& request, const void* record) {
    Spawned result;
    if (g_Level == nullptr || !g_Level->objectLists.IsBuilt()) return result;
    Level& level = *g_Level;
    const int32_t templateIndex = FindTemplate(level, request.templateRefId);
    if (templateIndex < 0) return result;

    ObjectLists& lists = level.objectLists;
    // Read before the take, because taking the last pooled object would make the pool look empty.
    result.poolWasEmpty = lists.Pool(request.category).empty();
    result.object = TakePooled(lists, request);
    if (result.object == nullptr) {
        if (request.creator == nullptr) {
            std::printf("Level error: no creator for the objects of category %d\n", static_cast<int32_t>(request.category));
            std::fflush(stdout);
            return result;
        }
        // Only the creator sees the record. A spawner that needs fresh values on a reused object
        // must write them after SpawnObject returns.
        result.object = request.creator(record);
        if (result.object == nullptr) return result;
        result.object->desc.renderInstance = level.renderer->CreateRenderInstance(templateIndex, result.object);
        result.isNew = true;
    }
    lists.Add(request.category, result.object);
    return result;
}

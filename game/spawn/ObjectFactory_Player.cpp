// The spawners of players and ghosts.

#include "game/objects/ObjectFactory.h"

#include <cstdio>

#include "engine/graphics/assets/RenderInstance.h"
#include "game/level/Level.h"
#include "game/objects/BasicObject.h"
#include "game/objects/Ghost.h"
#include "game/objects/PlayerCharacter.h"
#include "game/spawn/SpawnRequest.h"

namespace {

// Indexed by player slot: slot 1 uses refId 12, both in the record and as the template of a new
// player.
constexpr int32_t kPlayerRefIds[kPlayerSlots] = {2, 12, 13, 14};
// Blue, red, green, yellow: the x-ray silhouette of each slot's new player.
constexpr glm::vec4 kPlayerTints[kPlayerSlots] = {
    {0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f, 1.0f}, {1.0f, 1.0f, 0.0f, 1.0f}};
constexpr int32_t kFirstGhostRefId = 15;
constexpr int32_t kGhostModels = 8;  // ghost templates 15 to 22 serve indexes 0 to 7

}  // namespace

void CreateObjectOfType(ObjectType type, const glm::vec3& position, const glm::vec3& scale, const glm::vec3& rotation,
                        int32_t playerIndex) {
    if (type != ObjectType::Player) {
        std::printf("CreateObjectOfType: only players are made this way (type %d)\n", static_cast<int32_t>(type));
        return;
    }
    if (g_Level == nullptr) return;
    // Guards both tables, kPlayerRefIds and kPlayerTints, which are indexed with this value
    // further down.
    if (playerIndex < 0 || playerIndex >= kPlayerSlots) {
        std::printf("CreateObjectOfType: player index %d is outside 0 to %d\n", playerIndex, kPlayerSlots - 1);
        return;
    }
    const int32_t refId = kPlayerRefIds[playerIndex];
    PlayerDesc record;
    record.playerIndex = playerIndex;
    record.desc = ObjectDesc(ObjectType::Player, refId, "Player", rotation, position, scale);

    // Front ignores the refId, so the pooled player taken may have been made for another slot. The
    // Init call below hands it this slot's record.
    const SpawnRequest request{ObjectCategory::Players, PoolPick::Front, refId, refId, FindCreator(ObjectType::Player)};
    const Spawned spawned = SpawnObject(request, &record);
    if (spawned.object == nullptr) return;

    PlayerCharacter* player = static_cast<PlayerCharacter*>(spawned.object);
    if (spawned.isNew) {
        player->desc.renderInstance->silhouetteColour = kPlayerTints[playerIndex];
    } else {
        // A pooled player keeps its render instance (and the tint it was made with).
        record.desc.renderInstance = player->desc.renderInstance;
        // The record was built without a render instance, so the player's own must be copied into
        // it before this call.
        player->Init(record);
    }
    // Counts new and reused players alike, but only after a successful spawn; the failure paths
    // have returned by now.
    ++g_Level->playerCount;
}

// The position argument is ignored: the record carries kParkingSpot instead, so the caller cannot
// place a new ghost through it.
BasicObject* SpawnGhost(const glm::vec3& /*position*/, const glm::vec3& scale, const glm::vec3& rotation,
                        int32_t playerIndex) {
    // Index 7 gives refId 22, the last ghost model; 8 is reported and returns null.
    if (playerIndex < 0 || playerIndex >= kGhostModels) {
        std::printf("SpawnGhost: player index %d has no ghost model\n", playerIndex);
        return nullptr;
    }
    const int32_t refId = kFirstGhostRefId + playerIndex;
    const ObjectDesc record(ObjectType::Ghost, refId, "Ghost", rotation, kParkingSpot, scale);

    // Picked by refId because a reused ghost keeps its render instance, and with it its model.
    // Index 3 therefore only takes back a ghost of refId 18.
    const SpawnRequest request{ObjectCategory::Ghosts, PoolPick::ByRefId, refId, refId, FindCreator(ObjectType::Ghost)};
    const Spawned spawned = SpawnObject(request, &record);
    // The translucent look, alpha 0.35, is written once and stays with the ghost through the pool.
    if (spawned.object != nullptr && spawned.isNew) {
        RenderInstance* instance = spawned.object->desc.renderInstance;
        instance->blended = 1;
        instance->colour = glm::vec4(1.0f, 1.0f, 1.0f, 0.35f);
    }
    return spawned.object;
}

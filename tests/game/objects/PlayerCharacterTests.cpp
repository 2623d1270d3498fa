// Player set-up through the factory: tuning, spawn points, slots and controllers, pooled reuse.

#include <gtest/gtest.h>

#include "game/objects/Spawner.h"
#include "tests/game/objects/PlayerArena.h"

namespace {

using PlayerCharacterTest = PlayerArena;

// Checks what the object factory leaves in a player: values from the tuning and weapon rows, the
// slot, the start position and the state kept when a pooled player is reused. The fixture has
// already made slots 0 and 1, so new players here begin at slot 2. A fresh player is disabled with
// a full meter, and has to be enabled before an update can be expected to act on input.
TEST_F(PlayerCharacterTest, InitTakesTheTuningAndTheSlotOrder) {
    EXPECT_EQ(a->slot, 0);
    EXPECT_EQ(b->slot, 1);
    EXPECT_EQ(g_PlayerCount, 2);
    EXPECT_EQ(level.playerCount, 2);
    EXPECT_EQ(b->playerIndex, 1);
    EXPECT_EQ(b->desc.refId, 12);
    EXPECT_EQ(b->desc.renderInstance->silhouetteColour, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(b->disabled, 1);
    EXPECT_EQ(b->loopNumber, 1);
    EXPECT_EQ(b->health, 100);
    EXPECT_EQ(b->meter, 100.0f);
    EXPECT_FLOAT_EQ(b->primaryRate, 100.0f / 1.5f);
    EXPECT_FLOAT_EQ(b->secondaryRate, 100.0f / 1.2f);
    EXPECT_EQ(b->primaryAmmo, 1);
    EXPECT_EQ(b->body.friction, 40.0f);
    EXPECT_EQ(b->cylinder.radius, 6.0f);
    EXPECT_EQ(b->cylinder.height, 10.0f);
    EXPECT_EQ(b->hitBox.size, glm::vec3(21.0f, 9.0f, 21.0f));
    ASSERT_NE(b->shield, nullptr);
    ASSERT_NE(b->marker, nullptr);
    EXPECT_EQ(b->marker->desc.refId, 26);
    EXPECT_EQ(b->loopStartPosition, glm::vec3(53.0f, 1.0f, 0.0f));

    // Clearing the level destroys both players, so a and b must not be used after this line.
    level.Clear();
    EXPECT_EQ(g_PlayerCount, 0) << "the destructor gives the slots back";
}

// A slot takes the spawn point with its own index. Slot 2 asks for x = 103 and is moved to (0, 1,
// 90), while slot 3 finds no fourth point and stays at x = 153.
TEST_F(PlayerCharacterTest, SlotsBeyondTheSpawnPointsKeepTheirStartPosition) {
    for (int32_t refId : {13, 14}) DefineTemplate(refId);
    // Spawners are numbered from this counter, so it is reset to give these three the indexes 0 to
    // 2.
    g_SpawnerCount = 0;
    for (int i = 0; i < 3; ++i) {
        Spawner* spawner = NewObject<Spawner>();
        spawner->Init(ObjectDesc(ObjectType::Spawner, 1, "Spawn", glm::vec3(0.0f), glm::vec3(0.0f), glm::vec3(1.0f)));
        spawner->desc.renderInstance = renderer.CreateRenderInstance(TemplateFor(1), spawner);
        level.objectLists.Add(ObjectCategory::Spawners, spawner);
    }
    level.spawnPoints = {glm::vec3(-100.0f, 1.0f, 0.0f), glm::vec3(100.0f, 1.0f, 0.0f), glm::vec3(0.0f, 1.0f, 90.0f)};

    CreateObjectOfType(ObjectType::Player, glm::vec3(103.0f, 1.0f, 0.0f), glm::vec3(1.0f), glm::vec3(0.0f), 2);
    CreateObjectOfType(ObjectType::Player, glm::vec3(153.0f, 1.0f, 0.0f), glm::vec3(1.0f), glm::vec3(0.0f), 3);
    EXPECT_EQ(Player(2).desc.position, glm::vec3(0.0f, 1.0f, 90.0f)) << "slot 2, spawner of index 2";
    // The loop start has to follow the spawn point, or the next loop would begin at the position
    // first asked for.
    EXPECT_EQ(Player(2).loopStartPosition, Player(2).desc.position);
    EXPECT_EQ(Player(3).desc.position, glm::vec3(153.0f, 1.0f, 0.0f)) << "slot 3 has no spawn point";
}

TEST_F(PlayerCharacterTest, TheFactoryRefusesIndexesOutsideTheFourSlotsAndReusesPooledPlayers) {
    CreateObjectOfType(ObjectType::Player, glm::vec3(0.0f), glm::vec3(1.0f), glm::vec3(0.0f), 4);
    CreateObjectOfType(ObjectType::Player, glm::vec3(0.0f), glm::vec3(1.0f), glm::vec3(0.0f), -1);
    EXPECT_EQ(level.objectLists.Active(ObjectCategory::Players).size(), 2u);

    RenderInstance* look = b->desc.renderInstance;
    // Pooling B leaves one active player, so the reused B comes back at index 1 and the same
    // pointer can be expected there.
    level.objectLists.MoveToPool(ObjectCategory::Players, b);
    CreateObjectOfType(ObjectType::Player, glm::vec3(7.0f, 1.0f, 7.0f), glm::vec3(1.0f), glm::vec3(0.0f), 1);
    EXPECT_EQ(&Player(1), b);
    EXPECT_EQ(b->desc.renderInstance, look) << "a reused player keeps its render instance";
    EXPECT_EQ(b->desc.position, glm::vec3(7.0f, 1.0f, 7.0f));
    b->SetDisabled(0);
    b->Update();  // draws through the kept instance
}

// Slot 5 has no controller entry. Keys, a pulled trigger and a connected pad are all present, so
// falling back to another slot's controller would show up as a flag or as a running motor.
TEST_F(PlayerCharacterTest, ASlotOutsideTheControllerTableReadsNothingAndVibratesNothing) {
    ReadyToPlay(*a);
    a->slot = 5;
    g_Keys['W'] = g_Keys['U'] = 1;
    g_PadCurrent[0].gamepad.rightTrigger = 255;
    a->ReadInput();
    EXPECT_EQ(a->input.flags, 0u);
    // The stun gives the rumble update something to play; without it, still motors would prove
    // nothing.
    a->Stun(1.0f);
    a->UpdateRumble();
    for (int i = 0; i < host::kPadCount; ++i) EXPECT_EQ(pads.leftMotor[i], 0);
}

}  // namespace

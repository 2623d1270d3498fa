// Emitters, spawn points and the tutorial board, in a level without a GL context.
#include <gtest/gtest.h>

#include "engine/graphics/assets/RenderInstance.h"
#include "engine/graphics/assets/UvMatrix.h"
#include "engine/graphics/particles/ParticleSystem.h"
#include "game/objects/AnimatedUVObj.h"
#include "game/objects/EMP.h"
#include "game/objects/ParticleEmitter.h"
#include "game/objects/PlayerCharacter.h"
#include "game/objects/PowerUps.h"
#include "game/objects/Shield.h"
#include "game/objects/Spawner.h"
#include "tests/game/objects/PlayerArena.h"
#include "tests/support/TestLevel.h"

namespace {

// Creates emitters, spawners and the tutorial board through the level's object creators and checks
// how they change over 1/60 s frames. Ending an object only queues it, and EndFrame drains that
// queue, so the helpers that run emitters or match frames call it after the updates. Emitters
// share the global wind-down flag and spawners a global count, so one object's life affects the
// next. The board is tested twice: updated alone, with marks set by hand, and inside full match
// frames where players really pick up and use what it spawns.
class SceneObjectsTest : public TestLevelFixture {
protected:
    void SetUp() override {
        TestLevelFixture::SetUp();
        // The flag is global and outlives a test. Left at 1, it would make the first emitter to
        // run out end at once without winding down.
        g_EmitterWindDown = 0;
    }

    // A timed emitter driving `system`, listed like a spawned effect.
    ParticleEmitter* AddEmitter(ParticleSystem* system, float duration) {
        const ObjectDesc desc(ObjectType::ParticleEmitter, 0, "Particle", glm::vec3(0.0f), glm::vec3(1, 2, 3),
                              glm::vec3(1.0f));
        const EmitterDesc record(desc, system, "data/Particle/Test.xml");
        auto* emitter = static_cast<ParticleEmitter*>(CallCreator(level.objectCreators, ObjectType::ParticleEmitter, &record));
        emitter->desc.renderInstance = renderer.CreateRenderInstance(TemplateFor(1), emitter);
        level.objectLists.Add(ObjectCategory::ParticleEmitters, emitter);
        emitter->Restart(duration);
        return emitter;
    }
    // Runs `seconds` of frames over the emitters, draining the removal queue after each.
    void Run(float seconds, std::initializer_list<ParticleEmitter*> emitters) {
        // Adding 0.5 rounds to the nearest frame: 0.45 s must give 27 frames, even if the product
        // comes out just below 27.
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f + 0.5f); ++frame) {
            // The order of the list matters: of two emitters running out in the same frame, the
            // one updated first claims the wind-down.
            for (ParticleEmitter* emitter : emitters) emitter->Update();
            EndFrame();
        }
    }
    // Outlive the emitters, which the level destroys at TearDown.
    ParticleSystem first;
    ParticleSystem second;

    // An ended emitter reaches the pool only when the queue is drained, so this is meaningful
    // after EndFrame and not straight after Deactivate.
    bool Pooled(BasicObject* object) {
        const ObjectList& pool = level.objectLists.Pool(ObjectCategory::ParticleEmitters);
        return std::find(pool.begin(), pool.end(), object) != pool.end();
    }
};

TEST_F(SceneObjectsTest, ATimedEmitterEmitsWindsDownThenEnds) {
    ParticleSystem& system = first;
    system.startScale = 3.0f;
    system.randomScale = 2.0f;
    ParticleEmitter* emitter = AddEmitter(&system, 0.5f);
    Run(0.45f, {emitter});
    EXPECT_EQ(system.position, glm::vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(system.deltaTime, 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(system.startScale, 3.0f);
    // 27 + 6 = 33 frames, three past the 30 that make up 0.5 s. The emitter is still listed: new
    // particles get scale 0 and the launcher lifetime drops to 10 while the old ones die out.
    Run(0.1f, {emitter});
    EXPECT_EQ(g_EmitterWindDown, 1);
    EXPECT_FLOAT_EQ(system.startScale, 0.0f);
    EXPECT_FLOAT_EQ(system.randomScale, 0.0f);
    EXPECT_FLOAT_EQ(system.launcherLifetime, 10.0f);
    EXPECT_FALSE(Pooled(emitter));
    Run(0.5f, {emitter});
    EXPECT_TRUE(Pooled(emitter));
    EXPECT_EQ(g_EmitterWindDown, 0);
    EXPECT_EQ(system.active, 0);
    // The system lives on after its emitter, so the shortened lifetime has to be put back for the
    // next use.
    EXPECT_FLOAT_EQ(system.launcherLifetime, 100.0f);
    EXPECT_EQ(system.position, kParkingSpot);
}

TEST_F(SceneObjectsTest, WhileOneEmitterWindsDownTheNextToRunOutEndsAtOnce) {
    ParticleEmitter* a = AddEmitter(&first, 0.5f);
    ParticleEmitter* b = AddEmitter(&second, 0.5f);
    Run(0.55f, {a, b});
    EXPECT_FLOAT_EQ(first.startScale, 0.0f);  // a ran out first: it winds down
    EXPECT_TRUE(Pooled(b));                     // b ended as soon as its time was up
    EXPECT_FALSE(Pooled(a));
    EXPECT_EQ(second.active, 0);
}

TEST_F(SceneObjectsTest, AnEmitterEndsOnceAndWithoutASystemDoesNothing) {
    ParticleSystem& system = first;
    ParticleEmitter* emitter = AddEmitter(&system, 0.0f);
    emitter->Deactivate();
    emitter->Deactivate();
    // The second call must add no removal, or the same emitter would be pooled twice.
    EXPECT_EQ(events.queue.size(), 1u);
    EXPECT_EQ(system.active, 0);

    ParticleEmitter* bare = AddEmitter(nullptr, 0.0f);
    const glm::mat4 before = bare->desc.renderInstance->world;
    // Moved so that an update would have something to write: the world matrix staying as it was
    // shows that Update does nothing without a system.
    bare->desc.position = glm::vec3(50.0f);
    bare->Update();
    EXPECT_EQ(bare->desc.renderInstance->world, before);
    bare->Deactivate();  // parked and queued all the same
    EXPECT_EQ(bare->desc.position, kParkingSpot);
}

TEST_F(SceneObjectsTest, SpawnersAreNumberedInCreationOrderAndReuseTheHighestNumber) {
    // Numbers are compared with the count found here, since the global need not be 0 when the test
    // starts.
    const uint8_t before = g_SpawnerCount;
    const ObjectDesc desc(ObjectType::Spawner, 1, "Spawner", glm::vec3(0.0f), glm::vec3(0.0f), glm::vec3(1.0f));
    auto* a = static_cast<Spawner*>(CallCreator(level.objectCreators, ObjectType::Spawner, &desc));
    auto* b = static_cast<Spawner*>(CallCreator(level.objectCreators, ObjectType::Spawner, &desc));
    EXPECT_EQ(a->index, before);
    EXPECT_EQ(b->index, before + 1);
    // A new spawner is numbered by the current count. Starting from 0, a gets 0 and b gets 1;
    // destroying a lowers the count to 1, so c gets 1 as well, the number b still has.
    ObjectLists::Destroy(a);
    auto* c = static_cast<Spawner*>(CallCreator(level.objectCreators, ObjectType::Spawner, &desc));
    EXPECT_EQ(c->index, before + 1);
    ObjectLists::Destroy(b);
    ObjectLists::Destroy(c);
    EXPECT_EQ(g_SpawnerCount, before);
}

class TutorialBoardTest : public TestLevelFixture {
protected:
    void SetUp() override {
        TestLevelFixture::SetUp();
        const ObjectDesc desc(ObjectType::AnimatedUV, 61, "Board", glm::vec3(0.0f), glm::vec3(0.0f, 48.0f, -165.0f),
                              glm::vec3(160.0f, 90.0f, 1.0f));
        board = static_cast<AnimatedUVObj*>(CallCreator(level.objectCreators, ObjectType::AnimatedUV, &desc));
        board->desc.renderInstance = renderer.CreateRenderInstance(TemplateFor(61), board);
        level.objectLists.Add(ObjectCategory::AnimatedUVObjects, board);
    }
    // Updates the board for `seconds` of 1/60 s frames.
    void Run(float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f + 0.5f); ++frame) board->Update();
    }
    // This player is listed but never updated, so its marks change only when the test sets them or
    // the board clears them. That keeps the board's conditions under the test's control.
    PlayerCharacter* AddPlayer() {
        auto* player = NewObject<PlayerCharacter>();
        player->desc.renderInstance = renderer.CreateRenderInstance(TemplateFor(2), player);
        level.objectLists.Add(ObjectCategory::Players, player);
        return player;
    }

    AnimatedUVObj* board = nullptr;
};

TEST_F(TutorialBoardTest, WithoutPlayersTheBoardStepsThroughOnItsTimers) {
    EXPECT_EQ(board->spawnPending, 1);
    // Steps 0 to 7 wait 15, 1.5, 3, 1.5, 3, 4, 4 and 5 seconds.
    const float ends[] = {15.0f, 16.5f, 19.5f, 21.0f, 24.0f, 28.0f, 32.0f, 37.0f};
    float now = 0.0f;
    for (int step = 0; step < kBoardLastStep; ++step) {
        // Stops 0.1 s short of the end, then crosses it by 0.1. For step 1 that is 16.5 - 15.1 -
        // 0.1 = 1.3 s, followed by 0.2.
        Run(ends[step] - now - 0.1f);
        EXPECT_EQ(board->step, step) << "before the end of step " << step;
        Run(0.2f);
        EXPECT_EQ(board->step, step + 1) << "after the end of step " << step;
        now = ends[step] + 0.1f;
    }
    // Far longer than any wait but the first, to show that the last step is final. With no players
    // listed, the pick-up steps on the way have spawned nothing.
    Run(10.0f);
    EXPECT_EQ(board->step, kBoardLastStep);
    glm::mat3 lastCell;
    SpriteSheetCellUv(kBoardLastStep, lastCell);
    EXPECT_EQ(board->desc.renderInstance->uvMatrix, lastCell);
    EXPECT_TRUE(level.objectLists.Active(ObjectCategory::PowerUps).empty());
}

TEST_F(TutorialBoardTest, MarksEarnedBeforeAStepDoNotCount) {
    PlayerCharacter* player = AddPlayer();
    player->moved = 1;
    player->turned = 1;
    Run(15.1f);
    ASSERT_EQ(board->step, 1);
    EXPECT_EQ(player->moved, 0);  // cleared at the end of step 0
    Run(5.0f);
    EXPECT_EQ(board->step, 1);
    EXPECT_FLOAT_EQ(board->timer, 0.0f);  // the timer counts only while the condition holds
    // One mark is not enough: with turned still 0 the step does not end.
    player->moved = 1;
    Run(1.0f);
    EXPECT_EQ(board->step, 1);
    player->turned = 1;
    // The wait of 1.5 s starts once both marks are set, so 1.6 s is just past it.
    Run(1.6f);
    EXPECT_EQ(board->step, 2);
}

TEST_F(TutorialBoardTest, TheBlockStepKeepsShieldsDownAndWhole) {
    PlayerCharacter* player = AddPlayer();
    Shield shield;
    player->shield = &shield;
    // Set directly to skip the timers of the steps before it.
    board->step = 3;
    shield.raised = 1;
    shield.broken = 1;
    player->blocked = 1;
    board->Update();
    EXPECT_EQ(shield.raised, 0);
    EXPECT_EQ(shield.broken, 0);
    EXPECT_GT(board->timer, 0.0f);  // the blocked mark still counts
    // The shield is a local of this test, so the player must let go of it before the level
    // destroys the player.
    player->shield = nullptr;
}

// The board's pickup steps with the two players of the mini arena recording the tutorial's one loop.
class TutorialPickupStepsTest : public PlayerArena {
protected:
    void SetUp() override {
        PlayerArena::SetUp();
        // Level 0 is the tutorial, where a player's single, still recording ghost may emit a
        // pulse. It is set after the base SetUp, which leaves another level selected.
        g_SelectedLevel = 0;
        for (int32_t refId : {0, 37, 38, 39, 55, 56, 57, 59}) DefineTemplate(refId);
        const ObjectDesc desc(ObjectType::AnimatedUV, 61, "Board", glm::vec3(0.0f), glm::vec3(0.0f, 48.0f, -165.0f),
                              glm::vec3(160.0f, 90.0f, 1.0f));
        board = static_cast<AnimatedUVObj*>(CallCreator(level.objectCreators, ObjectType::AnimatedUV, &desc));
        board->desc.renderInstance = renderer.CreateRenderInstance(TemplateFor(61), board);
        level.objectLists.Add(ObjectCategory::AnimatedUVObjects, board);
        // The EMP step stops the recording and replays the ghost, so both players need to be in
        // play with a ghost and recording beforehand.
        for (PlayerCharacter* p : {a, b}) {
            p->SetDisabled(0);
            p->AddLoopGhost(1);
            p->recording = 1;
        }
    }
    // One match frame in category order, then the removal queue.
    void Frame() {
        // The board comes last, so it sees what the players and pick-ups did in the same frame. A
        // pick-up it spawns is first updated in the next one.
        for (ObjectCategory category : {ObjectCategory::Players, ObjectCategory::Ghosts, ObjectCategory::PowerUps,
                                        ObjectCategory::AnimatedUVObjects}) {
            ObjectList& list = level.objectLists.Active(category);
            // Goes by index and reads the size again on each pass, since an update may add to the
            // list being walked, which would break iterators.
            for (size_t i = 0; i < list.size(); ++i) list[i]->Update();
        }
        EndFrame();
    }
    void Run(float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f + 0.5f); ++frame) Frame();
    }
    // The player steps onto the pickup for one frame, then goes back to where it started the loop.
    void TakePickup(PlayerCharacter& player, const PowerUps& pickup) {
        // Only x and z are taken over; the player keeps its own height. One frame is enough,
        // because picking up is part of the player's update.
        player.desc.position = glm::vec3(pickup.desc.position.x, player.desc.position.y, pickup.desc.position.z);
        Frame();
        player.desc.position = player.loopStartPosition;
    }

    AnimatedUVObj* board = nullptr;
};

TEST_F(TutorialPickupStepsTest, EachPickupStepHandsEveryPlayerItsKindAndWaitsUntilAllAreUsed) {
    Run(1.0f);
    board->step = 5;  // as step 4 leaves it
    // Cleared along with the jump, so that no time gathered earlier counts towards the wait of
    // step 5.
    board->timer = 0.0f;
    // The board updates once in the new step, which puts the first pair of pick-ups in the list
    // before the loop looks for them.
    Frame();
    struct Step {
        int32_t kind;
        float seconds;
    };
    const Step steps[] = {{2, 4.0f}, {0, 4.0f}, {1, 5.0f}};  // laser upgrade, 360-degree shield, EMP
    const ObjectList& pickups = level.objectLists.Active(ObjectCategory::PowerUps);
    for (int32_t s = 0; s < 3; ++s) {
        const int32_t step = 5 + s;
        SCOPED_TRACE(step);
        ASSERT_EQ(board->step, step);
        ASSERT_EQ(pickups.size(), 2u);
        PowerUps* pickup[2];
        for (size_t i = 0; i < 2; ++i) {
            pickup[i] = static_cast<PowerUps*>(pickups[i]);
            EXPECT_EQ(pickup[i]->kind, steps[s].kind);
            // 15 up and 15 along z from where the player starts the loop. The players stand at
            // that start during the waits below and do not reach the pick-up from there.
            EXPECT_EQ(pickup[i]->basePosition, Player(i).loopStartPosition + glm::vec3(0.0f, 15.0f, 15.0f));
        }
        // The EMP step stops the recording and replays each player's ghost, which emits the pulse.
        for (PlayerCharacter* p : {a, b}) {
            EXPECT_EQ(p->recording, step == 7 ? 0 : 1);
            EXPECT_EQ(p->ghosts.front()->replaying, step == 7 ? 1 : 0);
        }

        // The wait begins only once no pickup is listed, lying or held.
        Run(6.0f);
        TakePickup(*a, *pickup[0]);
        EXPECT_EQ(a->heldPowerUp, nullptr) << "used at once";
        Run(6.0f);
        EXPECT_EQ(board->step, step);
        EXPECT_EQ(board->timer, 0.0f);
        TakePickup(*b, *pickup[1]);
        EXPECT_TRUE(pickups.empty());
        // Ends just short of the wait, so the step must still stand; the 0.2 s that follows
        // crosses it and also lets the board spawn the next pair.
        Run(steps[s].seconds - 0.1f);
        EXPECT_EQ(board->step, step);
        Run(0.2f);
    }
    EXPECT_EQ(board->step, kBoardLastStep);
    EXPECT_TRUE(pickups.empty());
    for (PlayerCharacter* p : {a, b}) {
        EXPECT_EQ(p->laserLevel, 2);
        EXPECT_EQ(p->shield360Active, 0) << "ten seconds ran out";
        EXPECT_NE(p->ghosts.front()->emp, nullptr);
    }
}

}  // namespace

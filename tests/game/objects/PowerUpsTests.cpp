// Pickups, pick-up texts and power-up spawn points.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/graphics/assets/RenderInstance.h"
#include "game/objects/PowerUps.h"
#include "game/objects/PowerUpsSpawner.h"
#include "game/objects/PowerUpsText.h"
#include "tests/support/TestLevel.h"

namespace {

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

// Builds pickups and texts through the level's own creators and lists them, so that Update, the
// queued removal events and EndFrame work on them as they do in a level. The tests set g_DeltaTime
// by hand, which makes every step computable.
class PowerUpsTest : public TestLevelFixture {
protected:
    // A pickup made by the level's creator with a render instance, listed, as the spawner makes it.
    PowerUps* MakePickup(const glm::vec3& position, const glm::vec3& scale, int32_t kind) {
        PowerUpDesc record;
        record.desc = ObjectDesc(ObjectType::PowerUp, 37, "PowerUps", glm::vec3(0.0f), position, scale);
        record.kind = kind;
        auto* pickup = static_cast<PowerUps*>(CallCreator(level.objectCreators, ObjectType::PowerUp, &record));
        // Update writes colour and world matrix into the render instance, so it must be there
        // before the first update.
        pickup->desc.renderInstance = renderer.CreateRenderInstance(TemplateFor(37), pickup);
        level.objectLists.Add(ObjectCategory::PowerUps, pickup);
        return pickup;
    }

    PowerUpsText* MakeText(float life, int32_t kind) {
        const ObjectDesc desc(ObjectType::PowerUpText, 56, "ShieldText", glm::vec3(0.0f), glm::vec3(0.0f, 5.0f, 0.0f),
                              glm::vec3(1.0f));
        auto* text = static_cast<PowerUpsText*>(CallCreator(level.objectCreators, ObjectType::PowerUpText, &desc));
        text->desc.renderInstance = renderer.CreateRenderInstance(TemplateFor(56), text);
        // Sets the life in seconds and the kind. The kind decides how the text is removed, while
        // this helper lists it among the shield texts whatever the kind is.
        text->Start(life, kind);
        level.objectLists.Add(ObjectCategory::ShieldTexts, text);
        return text;
    }
};

// With steps of 0.25, two updates give growTime 0.5: alpha 0.5, height 20 * 0.5 = 10 and scale 2 *
// 0.5^4 = 0.125. Four updates reach 1.0 but the pickup is still growing; the fifth switches to
// bobbing.
TEST_F(PowerUpsTest, APickupGrowsInWithAlphaAtTheFourthPowerOfItsScaleThenJumpsToOneAndAHalf) {
    g_DeltaTime = 0.25f;
    PowerUps* pickup = MakePickup(glm::vec3(0.0f, 20.0f, 0.0f), glm::vec3(2.0f), 1);
    // The requested scale of 2 is kept as the target, and the pickup itself starts at nothing.
    EXPECT_EQ(pickup->desc.scale, glm::vec3(0.0f));
    pickup->Update();
    pickup->Update();
    EXPECT_FLOAT_EQ(pickup->growTime, 0.5f);
    EXPECT_FLOAT_EQ(pickup->desc.renderInstance->colour.a, 0.5f);
    EXPECT_FLOAT_EQ(pickup->desc.scale.x, 2.0f / 16.0f);
    EXPECT_FLOAT_EQ(pickup->desc.position.y, 10.0f);  // rising towards its base height
    pickup->Update();
    pickup->Update();
    EXPECT_EQ(pickup->state, kPowerUpGrowing);
    pickup->Update();
    EXPECT_EQ(pickup->state, kPowerUpBobbing);
    // The final scale is 1.5 whatever the target was, here down from 2.
    EXPECT_EQ(pickup->desc.scale, glm::vec3(1.5f));
    EXPECT_EQ(pickup->desc.renderInstance->colour, glm::vec4(1.0f));
    EXPECT_EQ(pickup->desc.renderInstance->world[0][0], 1.5f);
}

TEST_F(PowerUpsTest, ABobbingPickupSwaysAboutItsBaseHeightWithAWrappedPhase) {
    PowerUps* pickup = MakePickup(glm::vec3(0.0f, 20.0f, 0.0f), glm::vec3(1.0f), 0);
    pickup->state = kPowerUpBobbing;
    g_DeltaTime = 1.5707964f;
    pickup->Update();
    // A quarter turn puts the sine at 1, so the height is 20 + 4 * 1 = 24.
    EXPECT_NEAR(pickup->desc.position.y, 24.0f, 1e-4f);
    g_DeltaTime = 5.0f;  // past 2 pi: the phase wraps
    pickup->Update();
    // 1.5708 + 5 = 6.5708, less one full turn leaves about 0.2876, which puts the pickup at
    // roughly 21.13.
    EXPECT_NEAR(pickup->bobPhase, 1.5707964f + 5.0f - 6.2831854f, 1e-5f);
    EXPECT_NEAR(pickup->desc.position.y, 20.0f + 4.0f * std::sin(pickup->bobPhase), 1e-4f);
    // A held pickup stays still.
    pickup->state = 2;
    const glm::vec3 held = pickup->desc.position;
    // The step is still 5 seconds, so a pickup that kept bobbing would visibly move here.
    pickup->Update();
    EXPECT_EQ(pickup->desc.position, held);
}

TEST_F(PowerUpsTest, ARemovedPickupIgnoresFurtherDeactivation) {
    PowerUps* pickup = MakePickup(glm::vec3(1.0f), glm::vec3(1.0f), 2);
    pickup->Deactivate();
    pickup->Deactivate();
    EXPECT_EQ(pickup->state, kPowerUpRemoved);
    EXPECT_EQ(pickup->desc.position, kParkingSpot);
    // The matrix is moved at once as well, so the pickup is not drawn at its old place until some
    // later update.
    EXPECT_EQ(pickup->desc.renderInstance->world[3], glm::vec4(kParkingSpot, 1.0f));
    // One event for two calls: a repeated Deactivate must not queue the removal again. The size is
    // asserted because the next line indexes the queue.
    ASSERT_EQ(events.queue.size(), 1u);
    EXPECT_EQ(events.queue[0].category, ObjectCategory::PowerUps);
}

TEST_F(PowerUpsTest, ATextRisesAndFadesThenRemovesItself) {
    g_DeltaTime = 0.5f;
    PowerUpsText* text = MakeText(1.0f, 0);
    text->Update();
    EXPECT_EQ(text->desc.renderInstance->colour, glm::vec4(11.0f, 11.0f, 11.0f, 0.25f));
    EXPECT_FLOAT_EQ(text->desc.position.y, 5.0f + 6.25f);
    text->Update();
    // Two half-second steps use up the life of 1, yet the removal waits for the update that finds
    // it spent.
    EXPECT_TRUE(events.queue.empty());
    text->Update();  // life is spent
    ASSERT_EQ(events.queue.size(), 1u);
    EXPECT_EQ(events.queue[0].category, ObjectCategory::ShieldTexts);
    EXPECT_EQ(text->desc.position, kParkingSpot);
}

TEST_F(PowerUpsTest, ATextWithLifeZeroIsRemovedOnItsFirstUpdate) {
    PowerUpsText* text = MakeText(0.0f, 0);
    text->Update();
    // Update just queues the removal; EndFrame carries it out and moves the text from the active
    // list to the pool.
    EndFrame();
    EXPECT_TRUE(level.objectLists.Active(ObjectCategory::ShieldTexts).empty());
    EXPECT_EQ(level.objectLists.Pool(ObjectCategory::ShieldTexts), ObjectList{text});
}

TEST_F(PowerUpsTest, ATextOfAnUnknownKindIsReportedOnceAndStaysListedParked) {
    PowerUpsText* text = MakeText(0.0f, 4);
    // Capturing spans both updates, so comparing the full output also proves that the message is
    // printed once.
    CaptureStdout();
    text->Update();
    text->Update();
    EXPECT_EQ(GetCapturedStdout(), "Corwen: Error in freeing power text\n");
    EXPECT_TRUE(events.queue.empty());
    EXPECT_EQ(text->desc.position, kParkingSpot);
    // No removal event was queued for kind 4, so the end of the frame leaves the text in the
    // active list.
    EndFrame();
    EXPECT_EQ(level.objectLists.Active(ObjectCategory::ShieldTexts), ObjectList{text});
}

TEST_F(PowerUpsTest, ASpawnPointStartsFreeWithATenUnitBox) {
    const ObjectDesc desc(ObjectType::PowerUpSpawner, 1, "Spot", glm::vec3(0.0f), glm::vec3(3.0f), glm::vec3(2.0f));
    auto* spot = static_cast<PowerUpsSpawner*>(CallCreator(level.objectCreators, ObjectType::PowerUpSpawner, &desc));
    level.objectLists.Add(ObjectCategory::PowerUpSpawners, spot);
    EXPECT_EQ(spot->occupied, 0);
    // The box is 10 on each axis although the scale is 2, so the size does not follow the
    // description.
    EXPECT_EQ(spot->box.size, glm::vec3(10.0f));
    EXPECT_EQ(spot->box.centre, glm::vec3(3.0f));
}

}  // namespace

// The blocking shield and the 360-degree shield.
#include <gtest/gtest.h>

#include "engine/graphics/assets/RenderInstance.h"
#include "game/objects/PlayerCharacter.h"
#include "game/objects/Shield.h"
#include "game/objects/Shield360.h"
#include "tests/support/TestLevel.h"

namespace {

// The owner is a fixture member and is not listed in the level, so the pointer a 360 shield keeps
// to it stays valid through TearDown.
class ShieldTest : public TestLevelFixture {
protected:
    void SetUp() override {
        TestLevelFixture::SetUp();
        DefineTemplate(24);
        DefineTemplate(54);
    }

    // The remaining time lives on the owner, not on the shield, so tests steer the blinking by
    // changing owner.shield360Time.
    Shield360* SpawnAround(float timeLeft) {
        owner.shield360Time = timeLeft;
        auto* shield = static_cast<Shield360*>(SpawnShield360(&owner));
        shield->desc.position = glm::vec3(4.0f, 0.0f, 2.0f);
        return shield;
    }

    float Alpha(const BasicObject* object) const { return object->desc.renderInstance->colour.a; }

    PlayerCharacter owner;
};

TEST_F(ShieldTest, AShieldIsLoweredAndWholeAfterEveryInitAndQueuesForTheShieldsPool) {
    auto* shield = static_cast<Shield*>(SpawnShield());
    shield->raised = 1;
    shield->broken = 1;
    ObjectDesc again(ObjectType::Shield, 24, "Shield", glm::vec3(0.0f), glm::vec3(1.0f), glm::vec3(1.0f));
    // Init receives a whole new desc, so the existing render instance is carried over in it.
    again.renderInstance = shield->desc.renderInstance;
    shield->Init(again);
    EXPECT_EQ(shield->raised, 0);
    EXPECT_EQ(shield->broken, 0);

    shield->Deactivate();
    EXPECT_EQ(shield->desc.position, kParkingSpot);
    ASSERT_EQ(events.queue.size(), 1u);
    EXPECT_EQ(events.queue[0].category, ObjectCategory::Shields);
}

// Scale is growTime / 0.6: three 0.1 s updates give 0.3 / 0.6 = 0.5. Eight would give 0.8 s, but
// growTime is clamped at 0.6, hence the exact comparisons with 0.6 and a scale of 1.
TEST_F(ShieldTest, A360ShieldGrowsInOverSixTenthsOfASecond) {
    Shield360* shield = SpawnAround(10.0f);
    EXPECT_EQ(shield->owner, &owner);
    g_DeltaTime = 0.1f;
    for (int frame = 0; frame < 3; ++frame) shield->Update();
    EXPECT_NEAR(shield->desc.scale.x, 0.5f, 1e-5f);
    EXPECT_EQ(shield->sphere.centre, glm::vec3(4.0f, 0.0f, 2.0f));
    // The radius is already full at half scale; the collision sphere does not grow with the model.
    EXPECT_EQ(shield->sphere.radius, 18.0f);
    for (int frame = 0; frame < 5; ++frame) shield->Update();
    EXPECT_EQ(shield->desc.scale, glm::vec3(1.0f));
    EXPECT_EQ(shield->growTime, 0.6f);
    EXPECT_FLOAT_EQ(Alpha(shield), 0.1f);
}

TEST_F(ShieldTest, A360ShieldBlinksFromExactlyThreeSecondsLeftFasterAndFaster) {
    Shield360* shield = SpawnAround(3.5f);
    g_DeltaTime = 0.25f;
    shield->Update();
    EXPECT_EQ(shield->blinking, 0);
    EXPECT_FLOAT_EQ(Alpha(shield), 0.1f);

    // Exactly 3 s already counts as blinking, so the bound is inclusive.
    owner.shield360Time = 3.0f;
    shield->Update();  // the first toggle comes at once: hidden for 0.45 s
    EXPECT_EQ(shield->blinking, 1);
    EXPECT_EQ(Alpha(shield), 0.0f);
    EXPECT_FLOAT_EQ(shield->blinkTimer, 0.45f);
    // 0.45 - 0.25 leaves 0.2 s, so it stays hidden. The next update takes the timer below zero and
    // shows it again, with a new wait of 0.45 * 0.825 = 0.37125 s.
    shield->Update();
    EXPECT_EQ(Alpha(shield), 0.0f);
    shield->Update();
    EXPECT_FLOAT_EQ(Alpha(shield), 0.1f);
    EXPECT_FLOAT_EQ(shield->blinkTimer, 0.37125f);

    // A new pickup puts the time back above 3 s: steady again, with the first interval.
    owner.shield360Time = 10.0f;
    shield->Update();
    EXPECT_EQ(shield->blinking, 0);
    EXPECT_FLOAT_EQ(shield->blinkInterval, 0.45f);
    EXPECT_FLOAT_EQ(Alpha(shield), 0.1f);
}

TEST_F(ShieldTest, AFinished360ShieldIgnoresUpdateAndDeactivate) {
    Shield360* shield = SpawnAround(10.0f);
    g_DeltaTime = 0.1f;
    // One update leaves the shield only partly grown, so any growth after Deactivate would change
    // the scale compared below.
    shield->Update();
    shield->Deactivate();
    shield->Deactivate();
    EXPECT_EQ(shield->finished, 1);
    EXPECT_EQ(shield->sphere.centre, kParkingSpot);
    ASSERT_EQ(events.queue.size(), 1u);
    EXPECT_EQ(events.queue[0].category, ObjectCategory::Shields360);

    const glm::vec3 scale = shield->desc.scale;
    // A marker colour whose alpha is neither the visible 0.1 nor the hidden 0, so any write by
    // Update is noticed.
    shield->desc.renderInstance->colour = glm::vec4(0.5f);
    shield->Update();
    EXPECT_EQ(shield->desc.scale, scale);
    EXPECT_EQ(shield->desc.renderInstance->colour, glm::vec4(0.5f));

    // Reused from the pool it grows again for its new owner.
    EndFrame();
    Shield360* again = SpawnAround(8.0f);
    EXPECT_EQ(again, shield);
    EXPECT_EQ(again->finished, 0);
    EXPECT_EQ(again->growTime, 0.0f);
    EXPECT_FLOAT_EQ(Alpha(again), 0.1f);
}

}  // namespace

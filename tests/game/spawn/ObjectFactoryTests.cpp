// The object factory: the pool pick, new objects and their render instances, the spawners' set-ups.
#include <gtest/gtest.h>

#include "engine/graphics/assets/RenderInstance.h"
#include "game/objects/PowerUps.h"
#include "game/objects/PowerUpsText.h"
#include "game/objects/Shield.h"
#include "tests/support/TestLevel.h"

namespace {

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

// Each test calls the free spawn functions, which work on the level that g_Level points at, then
// reads the outcome from that level's active and pool lists and from the renderer's assets.
class ObjectFactoryTest : public TestLevelFixture {
protected:
    void SetUp() override {
        TestLevelFixture::SetUp();
        // A spawner can only make an object whose id has a template here; with the entry gone it
        // returns null, as the test that erases 26 shows. Id 0 is needed too, because unknown
        // pickup kinds fall back to it.
        for (int32_t refId : {0, 24, 25, 26, 27, 29, 37, 38, 39, 55, 56, 57, 59}) DefineTemplate(refId);
    }

    // The level-file id whose template the object's render instance draws.
    int32_t TemplateRefIdOf(const BasicObject* object) {
        // Works backwards from the template pointer: level.templates maps an id to an index into
        // objectTemplates, and the id whose entry is the very same object wins. This can differ
        // from desc.refId, so tests check both.
        for (const auto& [refId, index] : level.templates) {
            if (renderer.assets.objectTemplates[index].get() == object->desc.renderInstance->objectTemplate) return refId;
        }
        return -1;
    }

    const ObjectList& Active(ObjectCategory category) { return level.objectLists.Active(category); }
    const ObjectList& Pool(ObjectCategory category) { return level.objectLists.Pool(category); }
};

TEST_F(ObjectFactoryTest, MarkersArePickedByRefIdSoAnotherPlayersMarkerIsNotReused) {
    BasicObject* red = SpawnMarker(glm::vec3(1.0f), glm::vec3(0.0f), 1);
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->desc.refId, 26);
    EXPECT_EQ(red->desc.renderInstance->castShadow, 0);
    // Pooled directly, so no frame has to end before the next spawn can consider it.
    level.objectLists.MoveToPool(ObjectCategory::Markers, red);

    BasicObject* blue = SpawnMarker(glm::vec3(2.0f), glm::vec3(0.0f), 0);
    ASSERT_NE(blue, nullptr);
    EXPECT_NE(blue, red);
    EXPECT_EQ(TemplateRefIdOf(blue), 25);
    EXPECT_EQ(Pool(ObjectCategory::Markers), ObjectList{red});
    // Player 1 needs refId 26 again, which the pooled marker has, so it returns and joins the
    // active list behind blue.
    EXPECT_EQ(SpawnMarker(glm::vec3(3.0f), glm::vec3(0.0f), 1), red);
    EXPECT_EQ(Active(ObjectCategory::Markers), (ObjectList{blue, red}));
    // Ids do not simply count up from 25: index 0 gives 25 and 1 gives 26, but 3 gives 29, not 28.
    EXPECT_EQ(TemplateRefIdOf(SpawnMarker(glm::vec3(0.0f), glm::vec3(0.0f), 3)), 29);
}

TEST_F(ObjectFactoryTest, AReusedTextKeepsItsRenderInstanceAndIsSetUpAgain) {
    SpawnShieldText(glm::vec3(1.0f, 2.0f, 3.0f));
    ASSERT_EQ(Active(ObjectCategory::ShieldTexts).size(), 1u);
    auto* text = static_cast<PowerUpsText*>(Active(ObjectCategory::ShieldTexts)[0]);
    RenderInstance* look = text->desc.renderInstance;
    EXPECT_EQ(text->desc.scale, glm::vec3(150.0f, 32.0f, 5.0f));
    EXPECT_EQ(look->billboard, 1);
    EXPECT_EQ(look->blended, 1);
    EXPECT_EQ(look->isLightReceiver, 0);
    // With no life left, a single Update finishes the text; the pool is checked once EndFrame has
    // run.
    text->life = 0.0f;
    text->Update();  // ends at once
    EndFrame();
    ASSERT_EQ(Pool(ObjectCategory::ShieldTexts), ObjectList{text});

    SpawnShieldText(glm::vec3(7.0f, 8.0f, 9.0f));
    ASSERT_EQ(Active(ObjectCategory::ShieldTexts), ObjectList{text});
    EXPECT_EQ(text->desc.renderInstance, look);
    // A second instance here would mean that reuse had built a new look instead of keeping the old
    // one.
    EXPECT_EQ(renderer.assets.staticPool.size(), 1u);
    EXPECT_EQ(look->visible, 1);
    EXPECT_EQ(text->desc.position, glm::vec3(7.0f, 8.0f, 9.0f));
    // Column 3 of a glm matrix holds the translation. No Update has run since the respawn, so a
    // set-up that skipped the matrix would still show the old place.
    EXPECT_EQ(look->world[3], glm::vec4(7.0f, 8.0f, 9.0f, 1.0f));  // updated by the set-up
    EXPECT_EQ(text->life, 2.0f);
    EXPECT_EQ(text->textKind, 0);
}

TEST_F(ObjectFactoryTest, TextsGoToTheCategoryOfTheirKind) {
    struct Case {
        void (*spawn)(const glm::vec3&);
        ObjectCategory category;
        int32_t kind;
        int32_t refId;
        // Differs from refId for the stun link text, which carries 56 like the shield text but
        // draws template 59. Only category, kind and template tell those two apart.
        int32_t templateRefId;
    };
    const Case cases[] = {
        {SpawnEMPText, ObjectCategory::EmpTexts, 1, 55, 55},
        {SpawnStunLinkText, ObjectCategory::StunLinkTexts, 3, 56, 59},
        {SpawnShieldText, ObjectCategory::ShieldTexts, 0, 56, 56},
        {SpawnLaserText, ObjectCategory::LaserTexts, 2, 57, 57},
    };
    for (const Case& c : cases) {
        // The text spawners return nothing, so the new object is fetched from its category's list,
        // which no other row fills.
        c.spawn(glm::vec3(0.0f));
        ASSERT_EQ(Active(c.category).size(), 1u) << c.kind;
        auto* text = static_cast<PowerUpsText*>(Active(c.category)[0]);
        EXPECT_EQ(text->textKind, c.kind);
        EXPECT_EQ(text->desc.refId, c.refId);
        EXPECT_EQ(TemplateRefIdOf(text), c.templateRefId);
    }
}

TEST_F(ObjectFactoryTest, PickupRefIdFollowsTheKindAndOtherKindsTakeRefIdZero) {
    // Pairs of kind and expected refId. Kinds 3 and 7 still give a pickup, with refId 0, rather
    // than null.
    const std::pair<int32_t, int32_t> cases[] = {{0, 39}, {1, 37}, {2, 38}, {3, 0}, {7, 0}};
    for (const auto& [kind, refId] : cases) {
        PowerUps* pickup = SpawnPowerUp(glm::vec3(10.0f, 20.0f, 30.0f), kind);
        ASSERT_NE(pickup, nullptr);
        // Earlier pickups stay active through the loop, so the newest one is at the back, not at
        // index 0.
        EXPECT_EQ(pickup, Active(ObjectCategory::PowerUps).back());
        EXPECT_EQ(pickup->kind, kind);
        EXPECT_EQ(pickup->desc.refId, refId) << kind;
        EXPECT_EQ(TemplateRefIdOf(pickup), refId) << kind;
        EXPECT_EQ(pickup->state, kPowerUpGrowing);
        EXPECT_EQ(pickup->basePosition, glm::vec3(10.0f, 20.0f, 30.0f));
        EXPECT_EQ(pickup->desc.position, glm::vec3(10.0f, 0.0f, 30.0f));  // rises from the ground
        EXPECT_EQ(pickup->targetScale, glm::vec3(1.5f));
    }
}

TEST_F(ObjectFactoryTest, APickupMadeWhileOtherKindsArePooledShinesDifferently) {
    SpawnPowerUp(glm::vec3(0.0f), 1);
    auto* emp = static_cast<PowerUps*>(Active(ObjectCategory::PowerUps)[0]);
    EXPECT_FLOAT_EQ(emp->desc.renderInstance->specularIntensity, 12.8f);
    emp->Deactivate();
    // The EMP pickup has to leave the active list first, or index 0 below would still be the EMP
    // instead of the laser pickup.
    EndFrame();

    SpawnPowerUp(glm::vec3(0.0f), 2);  // only an EMP pickup waits: a new laser pickup
    auto* laser = static_cast<PowerUps*>(Active(ObjectCategory::PowerUps)[0]);
    EXPECT_NE(laser, emp);
    EXPECT_FLOAT_EQ(laser->desc.renderInstance->specularIntensity, 14.8f);
    EXPECT_EQ(laser->desc.renderInstance->specularColour, glm::vec4(0.08f, 0.6f, 0.45f, 1.0f));

    SpawnPowerUp(glm::vec3(5.0f, 6.0f, 7.0f), 1);  // the pooled EMP pickup comes back, placed anew
    EXPECT_EQ(Active(ObjectCategory::PowerUps).back(), emp);
    EXPECT_EQ(emp->state, kPowerUpGrowing);
    EXPECT_EQ(emp->desc.scale, glm::vec3(0.0f));
    // The box is centred at the full spawn height, 6, even though the pickup restarts at scale
    // zero.
    EXPECT_EQ(emp->pickupBox.centre, glm::vec3(5.0f, 6.0f, 7.0f));
    EXPECT_EQ(emp->pickupBox.size, kPickupBoxSize);
}

TEST_F(ObjectFactoryTest, ShieldsAreMadeTransparentAndUnshadowed) {
    auto* shield = static_cast<Shield*>(SpawnShield());
    ASSERT_NE(shield, nullptr);
    EXPECT_EQ(Active(ObjectCategory::Shields), ObjectList{shield});
    EXPECT_EQ(shield->desc.scale, glm::vec3(1.0f));
    // The alpha of 0 is what makes a new shield transparent.
    EXPECT_EQ(shield->desc.renderInstance->colour, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));
    EXPECT_FLOAT_EQ(shield->desc.renderInstance->specularIntensity, 20.0f);
    EXPECT_EQ(shield->desc.renderInstance->castShadow, 0);
}

TEST_F(ObjectFactoryTest, ARefIdTheLevelLacksIsReportedAndSpawnsNothing) {
    level.templates.erase(26);
    CaptureStdout();
    EXPECT_EQ(SpawnMarker(glm::vec3(0.0f), glm::vec3(0.0f), 1), nullptr);
    // Fails for a different reason than the call above: 4 is no valid player index, so the message
    // names the index instead of an object id.
    EXPECT_EQ(SpawnMarker(glm::vec3(0.0f), glm::vec3(0.0f), 4), nullptr);
    // The id is still in the map this time, so the factory must also check the index it finds
    // there.
    level.templates[56] = 99;  // an index past the renderer's templates
    SpawnShieldText(glm::vec3(0.0f));
    const std::string said = GetCapturedStdout();
    EXPECT_NE(said.find("GameObject id 26"), std::string::npos) << said;
    EXPECT_NE(said.find("GameObject id 56"), std::string::npos) << said;
    EXPECT_NE(said.find("player index 4"), std::string::npos) << said;
    for (const ObjectList& list : level.objectLists.active) EXPECT_TRUE(list.empty());
    // A failed spawn must not leave a render instance behind either.
    EXPECT_TRUE(renderer.assets.staticPool.empty());
}

TEST_F(ObjectFactoryTest, NothingIsSpawnedWithoutARunningLevel) {
    g_Level = nullptr;
    EXPECT_EQ(SpawnPowerUp(glm::vec3(0.0f), 0), nullptr);
    EXPECT_EQ(SpawnShield(), nullptr);
    // Active reads the fixture's own level, not g_Level; the pointer is put back before the
    // fixture is torn down.
    g_Level = &level;
    EXPECT_TRUE(Active(ObjectCategory::PowerUps).empty());
}

}  // namespace

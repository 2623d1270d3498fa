// One whole frame of a laser bouncing between two walls: the beam it traces is drawn into the scene
// target (read back before tone mapping). Needs an X display (xvfb-run -a).
#include <gtest/gtest.h>

#include "engine/mathphysics/FrameTime.h"
#include "game/app/Application.h"
#include "game/level/EventManager.h"
#include "game/level/Level.h"
#include "game/objects/Laser.h"
#include "game/objects/ObjectFactory.h"
#include "game/objects/PlayerCharacter.h"
#include "tests/support/SceneTargetTest.h"

namespace {

class LaserFrameTest : public SceneTargetTest {
protected:
    LaserFrameTest() : SceneTargetTest("Laser frame test") {}

    void SetUp() override {
        SceneTargetTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        g_DeltaTime = 1.0f / 60.0f;
        g_FramesPerSecond = 60.0f;
        level.RegisterCreators(&renderer);
        g_Level = &level;
        g_EventManager = &events;
        for (int32_t refId : {0, 8}) level.templates[refId] = renderer.AddObjectTemplate();
        UseWhiteBeamTexture();
    }

    void TearDown() override {
        level.Clear();
        g_Level = nullptr;
        g_EventManager = nullptr;
        SceneTargetTest::TearDown();
    }

    // An object of the scene that takes part in the game but is not drawn (the templates have no model).
    template <typename T>
    T* Hidden(T* object, ObjectCategory category) {
        object->desc.renderInstance = renderer.CreateRenderInstance(level.templates[0], object);
        object->desc.renderInstance->visible = 0;
        level.objectLists.Add(category, object);
        return object;
    }

    void AddWall(const glm::vec3& centre, const glm::vec3& size) {
        const ObjectDesc desc(ObjectType::Wall, 0, "Wall", glm::vec3(0.0f), centre, size);
        BasicObject* wall = Hidden(CallCreator(level.objectCreators, ObjectType::Wall, &desc), ObjectCategory::Walls);
        wall->box = BoundingBox::FromCenterSize(centre, size);
    }

    Level level;
    EventManager events;
};

TEST_F(LaserFrameTest, BouncingLaserDrawsItsBeamAlongItsPath) {
    // A corridor between x = -50 and x = 50, seen from above.
    camera = LookFrom(glm::vec3(0, 420, 126), glm::vec3(0, 0, 125));
    AddWall(glm::vec3(60, 0, 300), glm::vec3(20, 20, 800));
    AddWall(glm::vec3(-60, 0, 300), glm::vec3(20, 20, 800));
    PlayerCharacter* owner = Hidden(NewObject<PlayerCharacter>(), ObjectCategory::Players);
    owner->desc.scale = glm::vec3(1.0f);
    owner->desc.rotation.y = 45.0f;
    owner->hitBox = BoundingBox::FromCenterSize(glm::vec3(0.0f), glm::vec3(21, 9, 21));
    owner->health = 100;
    owner->laserLevel = 2;

    SpawnProjectile(owner, ProjectileType::Laser, MuzzlePoint(glm::vec3(0.0f), 45.0f), glm::vec3(0, -45, 0), 0, 1);
    Laser* laser = owner->laser;
    ASSERT_NE(laser, nullptr);
    laser->desc.renderInstance->visible = 0;
    laser->desc.position = glm::vec3(0, 0, 500);
    laser->Update();
    ASSERT_EQ(laser->points.size(), 2u);
    ASSERT_EQ(renderer.laserBeams.beams.size(), 3u);

    ASSERT_TRUE(renderer.RenderFrame());
    ReadScene();
    // The middle of each piece: muzzle to the right wall, across to the left wall, back to the right.
    const glm::vec3 middles[3] = {(laser->muzzle + glm::vec3(50, 0, 50)) * 0.5f, {0, 0, 100}, {0, 0, 200}};
    for (const glm::vec3& middle : middles) {
        const glm::vec4 colour = At(glm::vec3(middle.x, 10.0f, middle.z));
        EXPECT_GT(colour.g, 5.0f) << "beam at (" << middle.x << ", " << middle.z << ")";
        EXPECT_GT(colour.b, 5.0f);
    }
    EXPECT_LT(At(glm::vec3(-30, 10, 40)).g, 1.0f) << "off the beam";
    EXPECT_TRUE(renderer.laserBeams.beams.empty()) << "the beams show for one frame";
}

}  // namespace

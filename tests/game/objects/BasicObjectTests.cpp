// The object base classes: box and world matrix, the change cache, deactivation and the arena clamp.
#include <limits>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "engine/graphics/assets/RenderInstance.h"
#include "game/objects/DynamicObject.h"
#include "tests/support/TestLevel.h"

namespace {

using BasicObjectTest = TestLevelFixture;

// Tests write this into the render instance and run Update again; whether it is still there tells
// if the matrix was rebuilt. A rebuilt matrix has 1 in its last element, so it cannot match.
const glm::mat4 kSentinel(0.0f);  // a "world matrix" no rebuild can produce for a scaled object

// GLM indexes by column first, so columns 0 to 2 show where the x, y and z axes end up and column
// 3 holds the translation.
void ExpectColumn(const glm::mat4& m, int column, const glm::vec4& expected) {
    for (int row = 0; row < 4; ++row) EXPECT_NEAR(m[column][row], expected[row], 1e-6f) << column << "," << row;
}

// Each case takes a fresh object through two Updates: the first fills the cache, the second
// compares the changed desc with it.
TEST_F(BasicObjectTest, WorldMatrixIsRebuiltOnlyWhenAComponentChanged) {
    struct Case {
        const char* what;
        void (*change)(ObjectDesc&);
        bool rebuilds;
    };
    const Case cases[] = {
        {"nothing", [](ObjectDesc&) {}, false},
        {"rotation.z", [](ObjectDesc& d) { d.rotation.z += 1.0f; }, true},
        {"position.y", [](ObjectDesc& d) { d.position.y += 0.001f; }, true},
        {"scale.x", [](ObjectDesc& d) { d.scale.x = 3.0f; }, true},
        {"NaN position", [](ObjectDesc& d) { d.position.x = std::numeric_limits<float>::quiet_NaN(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BasicObject* object = AddObject(ObjectCategory::Objects, 0, glm::vec3(1.0f, 2.0f, 3.0f));
        object->Update();  // the fresh cache (-1) rebuilds
        EXPECT_NE(object->desc.renderInstance->world, kSentinel);
        object->desc.renderInstance->world = kSentinel;
        c.change(object->desc);
        object->Update();
        EXPECT_EQ(object->desc.renderInstance->world != kSentinel, c.rebuilds);
    }
}

// NaN is unequal even to itself, so the cached copy never matches the component and the second
// Update rebuilds although nothing changed in between. A bytewise comparison of the cache would
// see equal values and fail here.
TEST_F(BasicObjectTest, ANaNComponentRebuildsOnEveryFrame) {
    BasicObject* object = AddObject(ObjectCategory::Objects);
    object->desc.rotation.y = std::numeric_limits<float>::quiet_NaN();
    object->Update();
    object->desc.renderInstance->world = kSentinel;
    object->Update();
    EXPECT_NE(object->desc.renderInstance->world, kSentinel);
}

TEST_F(BasicObjectTest, WorldMatrixScalesThenRotatesXYZThenTranslates) {
    BasicObject* object = AddObject(ObjectCategory::Objects);
    object->desc.rotation = glm::vec3(90.0f, 0.0f, 0.0f);
    object->desc.scale = glm::vec3(2.0f, 1.0f, 1.0f);
    object->desc.position = glm::vec3(0.0f);
    object->Update();
    const glm::mat4& world = object->desc.renderInstance->world;
    ExpectColumn(world, 0, {2.0f, 0.0f, 0.0f, 0.0f});   // scale stays on x: applied before the rotation
    ExpectColumn(world, 1, {0.0f, 0.0f, 1.0f, 0.0f});   // y turns into z
    ExpectColumn(world, 2, {0.0f, -1.0f, 0.0f, 0.0f});  // z turns into -y
    ExpectColumn(world, 3, {0.0f, 0.0f, 0.0f, 1.0f});

    // x then y: x' = Rx(90) Ry(90) x = Rx(90) (0, 0, -1) = (0, 1, 0); the reverse order would give (0, 0, -1).
    object->desc.rotation = glm::vec3(90.0f, 90.0f, 0.0f);
    object->desc.scale = glm::vec3(1.0f);
    object->desc.position = glm::vec3(5.0f, 6.0f, 7.0f);
    object->Update();
    ExpectColumn(world, 0, {0.0f, 1.0f, 0.0f, 0.0f});
    // The position arrives unturned, so the translation comes after the rotation; applied before
    // it, (5, 6, 7) would have been turned along with the axes.
    ExpectColumn(world, 3, {5.0f, 6.0f, 7.0f, 1.0f});
}

TEST_F(BasicObjectTest, BoxFollowsScaleAndPositionAndInitGivesTenUnitBox) {
    BasicObject* object = AddObject(ObjectCategory::Objects, 0, glm::vec3(10.0f, 0.0f, -4.0f), glm::vec3(2.0f, 4.0f, 6.0f));
    // Read before the first Update: the box is already centred on the object, but its sides are 10
    // whatever the scale.
    EXPECT_EQ(object->box.size, glm::vec3(10.0f));
    EXPECT_EQ(object->box.centre, glm::vec3(10.0f, 0.0f, -4.0f));
    object->Update();
    // The scale is the full side length, so each face lies half of it from the position: on x 10 +
    // 1 and 10 - 1, on z -4 + 3 = -1 and -4 - 3 = -7.
    EXPECT_EQ(object->box.max, glm::vec3(11.0f, 2.0f, -1.0f));
    EXPECT_EQ(object->box.min, glm::vec3(9.0f, -2.0f, -7.0f));
}

TEST_F(BasicObjectTest, ReInitialisingCopiesTheCacheSoTheNextUpdateRebuilds) {
    BasicObject* object = AddObject(ObjectCategory::Objects);
    object->Update();
    ObjectDesc again(ObjectType::Object, 0, "Again", glm::vec3(0.0f), glm::vec3(0.0f), glm::vec3(1.0f));
    again.renderInstance = object->desc.renderInstance;
    object->InitFromDesc(again);
    EXPECT_EQ(object->desc.lastPosition, glm::vec3(-1.0f));
    object->desc.renderInstance->world = kSentinel;
    object->Update();  // same values as before, but the cache says -1
    EXPECT_NE(object->desc.renderInstance->world, kSentinel);
}

// Deactivation has two stages: Deactivate parks the object and queues an event, and the pool is
// checked only after EndFrame has handled the queue.
TEST_F(BasicObjectTest, DeactivateParksAndQueuesForTheObjectsPool) {
    DynamicObject* mover = NewObject<DynamicObject>();
    level.objectLists.Add(ObjectCategory::Objects, mover);
    mover->desc.position = glm::vec3(1.0f, 2.0f, 3.0f);
    mover->body.velocity = glm::vec3(500.0f, 0.0f, 0.0f);
    mover->body.Step(0.1f);  // the body moves the object's own position
    EXPECT_GT(mover->desc.position.x, 1.0f);

    mover->Deactivate();
    EXPECT_EQ(mover->desc.position, kParkingSpot);
    // A velocity left over would carry the parked object away from its spot at the next Step.
    EXPECT_EQ(mover->body.velocity, glm::vec3(0.0f));
    ASSERT_EQ(events.queue.size(), 1u);
    EXPECT_EQ(events.queue[0].category, ObjectCategory::Objects);
    EXPECT_EQ(events.queue[0].object, mover);
    EndFrame();
    EXPECT_EQ(level.objectLists.Pool(ObjectCategory::Objects), ObjectList{mover});
}

TEST_F(BasicObjectTest, ClampToArenaHoldsXAndZInsideTheFloorLessTheMargin) {
    BasicObject* object = AddObject(ObjectCategory::Objects);
    EXPECT_EQ(ClampToArena(*object, 5.0f), 0);  // no floor: nothing happens
    object->desc.position = glm::vec3(1000.0f, 3.0f, 1000.0f);
    EXPECT_EQ(ClampToArena(*object, 5.0f), 0);
    EXPECT_EQ(object->desc.position, glm::vec3(1000.0f, 3.0f, 1000.0f));

    // Floor 400 x 200 around (10, 0, 20): with margin 5, x in [-185, 205] and z in [-75, 115].
    AddObject(ObjectCategory::ArenaFloor, 0, glm::vec3(10.0f, 0.0f, 20.0f), glm::vec3(1.0f, 1.0f, 0.5f));
    // The x scale of 1 gives a floor 400 wide and the z scale of 0.5 gives 200. On x that is 10 -
    // 200 + 5 = -185 to 10 + 200 - 5 = 205; on z 20 - 100 + 5 = -75 to 20 + 100 - 5 = 115.
    struct Case {
        glm::vec3 from;
        uint8_t flags;
        glm::vec3 to;
    };
    // The heights 7 and -9 come back unchanged, as only x and z are clamped.
    const Case cases[] = {
        {{0.0f, 7.0f, 0.0f}, 0, {0.0f, 7.0f, 0.0f}},
        {{205.0f, 7.0f, -75.0f}, 0, {205.0f, 7.0f, -75.0f}},  // on the bounds: no flag
        {{300.0f, 7.0f, 200.0f}, kClampedMaxX | kClampedMaxZ, {205.0f, 7.0f, 115.0f}},
        {{-300.0f, -9.0f, -200.0f}, kClampedMinX | kClampedMinZ, {-185.0f, -9.0f, -75.0f}},
        {{-186.0f, 7.0f, 116.0f}, kClampedMinX | kClampedMaxZ, {-185.0f, 7.0f, 115.0f}},
    };
    for (const Case& c : cases) {
        object->desc.position = c.from;
        EXPECT_EQ(ClampToArena(*object, 5.0f), c.flags) << c.from.x << "," << c.from.z;
        EXPECT_EQ(object->desc.position, c.to);
    }
}

}  // namespace

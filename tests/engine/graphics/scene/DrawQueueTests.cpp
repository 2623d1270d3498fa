// Draw keys, the draw queues and the bone palettes, without a GL context.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/graphics/Renderer.h"
#include "engine/graphics/scene/DrawKey.h"

namespace {

// Sets the three template fields that go into a draw key and leaves the rest at their defaults.
// Nothing is range-checked here, so the overflow tests can pass 64 or -1 straight through to
// MakeDrawKey.
ObjectTemplate MakeTemplate(int32_t model, int32_t texture, int32_t emissive) {
    ObjectTemplate result;
    result.model = model;
    result.texture = texture;
    result.emissive = emissive;
    return result;
}

// Fills index, model and texture with the largest value their bits hold, so a field one bit too
// narrow or a shift one bit off changes the result. Emissive is 254 rather than 255, which tells
// it apart from texture if the two are swapped.
TEST(DrawKeyTest, PacksEveryFieldAndReadsItBack) {
    DrawKeyWarnings warnings;
    DrawKey key = 0;
    ASSERT_TRUE(MakeDrawKey(kAnimatedPoolKey, 1023, MakeTemplate(63, 255, 254), warnings, key));
    // The layout from the low end: index in bits 0-9, model in 10-15, texture in 16-23, emissive
    // in 24-31, pool from bit 32 up. The pool part needs the 64-bit operand, as a shift by 32 is
    // undefined on a 32-bit one.
    EXPECT_EQ(key, (uint64_t{4} << 32) | (254u << 24) | (255u << 16) | (63u << 10) | 1023u);
    EXPECT_EQ(GetDrawKeyIndex(key), 1023u);
    EXPECT_EQ(GetDrawKeyModel(key), 63u);
    EXPECT_EQ(GetDrawKeyTexture(key), 255u);
    EXPECT_EQ(GetDrawKeyEmissive(key), 254u);
    EXPECT_TRUE(IsAnimatedDrawKey(key));

    ASSERT_TRUE(MakeDrawKey(kStaticPoolKey, 0, MakeTemplate(1, 2, 3), warnings, key));
    EXPECT_FALSE(IsAnimatedDrawKey(key));
    EXPECT_EQ(key >> 32, 0u);
}

// Neighbouring entries disagree in a lower field wherever they can, so a wrong field priority
// breaks the order. The first entry has index 5, model 9 and texture 9 but leads on emissive 0;
// model 0 with index 1 precedes model 1 with index 0; an animated key with all fields 0 still
// follows the static one with emissive 2.
TEST(DrawKeyTest, AscendingOrderIsPoolThenEmissiveThenTextureThenModelThenIndex) {
    struct Entry {
        uint32_t pool;
        int32_t index, model, texture, emissive;
    };
    // Listed in the expected order.
    const std::vector<Entry> expected = {
        {kStaticPoolKey, 5, 9, 9, 0},   {kStaticPoolKey, 1, 0, 0, 1},   {kStaticPoolKey, 0, 1, 0, 1},
        {kStaticPoolKey, 2, 1, 0, 1},   {kStaticPoolKey, 0, 0, 1, 1},   {kStaticPoolKey, 3, 0, 0, 2},
        {kAnimatedPoolKey, 0, 0, 0, 0}, {kAnimatedPoolKey, 0, 0, 0, 7},
    };
    DrawKeyWarnings warnings;
    std::vector<DrawKey> keys;
    for (const Entry& e : expected) {
        DrawKey key = 0;
        ASSERT_TRUE(MakeDrawKey(e.pool, e.index, MakeTemplate(e.model, e.texture, e.emissive), warnings, key));
        keys.push_back(key);
    }
    // The keys are all distinct, so ascending order has a single solution; reversing first makes
    // the sort do the work instead of confirming the order the keys were built in.
    std::vector<DrawKey> sorted = keys;
    std::reverse(sorted.begin(), sorted.end());
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, keys);
}

// Two kinds of overflow with different outcomes: a template field that does not fit still yields a
// key, while an index that does not fit yields none. The same warnings object goes through all the
// calls, because it is what remembers which reports were already made.
TEST(DrawKeyTest, OverflowingFieldsAreReportedOnceAndDoNotSpill) {
    DrawKeyWarnings warnings;
    DrawKey key = 0;
    testing::internal::CaptureStderr();
    // 64 is the first model past the six-bit field. Left unmasked, 64 << 10 would set bit 16 and
    // turn texture 2 into 3, or vanish into a texture that is already 3.
    ASSERT_TRUE(MakeDrawKey(kStaticPoolKey, 7, MakeTemplate(64, 3, 2), warnings, key));
    ASSERT_TRUE(MakeDrawKey(kStaticPoolKey, 8, MakeTemplate(65, 3, 2), warnings, key));
    const std::string report = testing::internal::GetCapturedStderr();
    EXPECT_NE(report.find("model 64"), std::string::npos) << report;
    EXPECT_EQ(report.find("model 65"), std::string::npos) << "reported twice: " << report;
    // The texture and emissive fields keep their own values.
    EXPECT_EQ(GetDrawKeyTexture(key), 3u);
    EXPECT_EQ(GetDrawKeyEmissive(key), 2u);
    EXPECT_EQ(GetDrawKeyIndex(key), 8u);

    // An index that does not fit would name another instance: no key at all.
    testing::internal::CaptureStderr();
    // A recognisable value that both refused calls must leave in place.
    key = 99;
    EXPECT_FALSE(MakeDrawKey(kStaticPoolKey, 1024, MakeTemplate(0, 0, 0), warnings, key));
    EXPECT_FALSE(MakeDrawKey(kStaticPoolKey, 1025, MakeTemplate(0, 0, 0), warnings, key));
    const std::string indexReport = testing::internal::GetCapturedStderr();
    EXPECT_NE(indexReport.find("instance 1024"), std::string::npos) << indexReport;
    EXPECT_EQ(indexReport.find("instance 1025"), std::string::npos) << indexReport;
    EXPECT_EQ(key, 99u);

    // Negative indices (a template the level never filled) are overflows too.
    testing::internal::CaptureStderr();
    // Unmasked, -1 is all ones and would flood the fields above texture. The report also has to
    // appear although model and index have already used up theirs, so the once-only rule holds per
    // field and not for the whole object.
    ASSERT_TRUE(MakeDrawKey(kStaticPoolKey, 0, MakeTemplate(0, -1, 0), warnings, key));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("texture -1"), std::string::npos);
    EXPECT_EQ(GetDrawKeyModel(key), 0u);
    EXPECT_EQ(GetDrawKeyEmissive(key), 0u);
}

// A renderer with no GL context: templates, instances and a camera, for the queue builder.
class DrawQueueTest : public testing::Test {
protected:
    // The view projection is a plain translation, enough to make an instance's wvp differ from its
    // world matrix. The camera has to be set before BuildDrawQueues, which takes distances and
    // billboard axes from it.
    void SetUp() override {
        renderer.currentCamera = &camera;
        renderer.viewProjection = glm::translate(glm::mat4(1.0f), glm::vec3(1.0f, 2.0f, 3.0f));
    }
    // The camera is declared after the renderer and so is destroyed before it; clearing the
    // pointer keeps the renderer from outliving what it points to.
    void TearDown() override { renderer.currentCamera = nullptr; }

    // Returns the template's index, which CreateRenderInstance takes as the kind. With the default
    // skeleton of -1 its instances land in the static pool; with a skeleton index they land in the
    // animated one.
    int32_t AddTemplate(int32_t model, int32_t skeleton = -1) {
        const int32_t index = renderer.AddObjectTemplate();
        ObjectTemplate& t = *renderer.assets.objectTemplates[index];
        t.model = model;
        t.skeleton = skeleton;
        return index;
    }
    // A single joint is enough: its local transform is what shows up in bone palette entry 0, so a
    // test can tell skeletons apart by it.
    int32_t AddSkeleton(const glm::mat4& local) {
        const int32_t index = NewSkeleton(renderer.assets.skeletons);
        renderer.assets.skeletons[index]->joints.resize(1);
        renderer.assets.skeletons[index]->joints[0].localTransform = local;
        return index;
    }
    // A clip with one node and no keys: it poses every joint in its bind pose.
    Animation* AddBindPoseClip() {
        // The asset list keeps ownership; the pointer returned is for adding to the templates'
        // animations.
        const int32_t index = NewAnimation(renderer.assets.animations);
        Animation* clip = renderer.assets.animations[index].get();
        clip->ticksPerSecond = 25.0f;
        clip->duration = 10.0;
        clip->nodes.resize(1);
        return clip;
    }

    Renderer renderer;
    Camera camera;
};

TEST_F(DrawQueueTest, AnOverfullPoolIsReportedOncePerLoad) {
    // The loop bound is inclusive, so this creates two instances more than the mask's value: with
    // a ten-bit index 1025 of them, numbered 0 to 1024, of which just the last has no key.
    const auto fill = [this] {
        const int32_t kind = AddTemplate(0);
        for (uint32_t i = 0; i <= kDrawKeyIndexMask + 1; ++i) renderer.CreateRenderInstance(kind, nullptr);
    };
    // Counts the reports of three frames in one capture, so a report repeated in each frame would
    // come out as 3. Searching on from at + 1 is what moves past the match just counted.
    const auto reportsOverThreeFrames = [this] {
        testing::internal::CaptureStderr();
        for (int frame = 0; frame < 3; ++frame) renderer.BuildDrawQueues();
        const std::string report = testing::internal::GetCapturedStderr();
        size_t count = 0;
        for (size_t at = report.find("does not fit"); at != std::string::npos; at = report.find("does not fit", at + 1)) {
            ++count;
        }
        return count;
    };
    fill();
    EXPECT_EQ(reportsOverThreeFrames(), 1u);
    // The instances that fit are still queued, and the size is that of one frame, not of three
    // added up.
    EXPECT_EQ(renderer.opaqueQueue.size(), kDrawKeyIndexMask + 1);
    // The match is left and loaded again: its pool is reported anew.
    DeleteRenderInstances(renderer.assets.staticPool);
    // Templates go after the instances made from them. The unload must also re-arm the report: a
    // flag kept for the renderer's whole life would make the second count 0.
    renderer.ClearObjectTemplates();
    fill();
    EXPECT_EQ(reportsOverThreeFrames(), 1u);
}

TEST_F(DrawQueueTest, QueuesFollowTheInstanceFlags) {
    const int32_t kind = AddTemplate(0);
    RenderInstance* plain = renderer.CreateRenderInstance(kind, nullptr);           // static 0
    RenderInstance* blendedCaster = renderer.CreateRenderInstance(kind, nullptr);   // static 1
    RenderInstance* invisible = renderer.CreateRenderInstance(kind, nullptr);       // static 2
    RenderInstance* noShadow = renderer.CreateRenderInstance(kind, nullptr);        // static 3
    // Blending moves an instance from the opaque queue to the blended one but leaves its shadow,
    // so static 1 is expected in two queues.
    blendedCaster->blended = 1;
    invisible->visible = 0;
    // A marker no real product would give here, showing whether the builder touched the matrix.
    invisible->wvp = glm::mat4(7.0f);
    // The reverse case of the blended caster: still drawn as opaque, but absent from the shadow
    // queue.
    noShadow->castShadow = 0;
    plain->world = glm::translate(glm::mat4(1.0f), glm::vec3(10.0f, 0.0f, 0.0f));

    // Stale keys of an earlier frame are gone.
    renderer.opaqueQueue.assign(5, 0);
    renderer.BuildDrawQueues();

    // Reduces keys to their indices, which identify the instances here because they all live in
    // the static pool.
    auto indices = [](const std::vector<uint64_t>& queue) {
        std::vector<uint32_t> result;
        for (DrawKey key : queue) result.push_back(GetDrawKeyIndex(key));
        return result;
    };
    // The opaque queue's order is its own (nearest first, below).
    std::vector<uint32_t> opaque = indices(renderer.opaqueQueue);
    std::sort(opaque.begin(), opaque.end());
    EXPECT_EQ(opaque, (std::vector<uint32_t>{0, 3}));
    EXPECT_EQ(indices(renderer.shadowQueue), (std::vector<uint32_t>{0, 1}));
    EXPECT_EQ(indices(renderer.blendedQueue), (std::vector<uint32_t>{1}));
    // wvp refreshed for the visible, kept for the invisible.
    EXPECT_EQ(plain->wvp, renderer.viewProjection * plain->world);
    EXPECT_EQ(invisible->wvp, glm::mat4(7.0f));
}

// Within each pool the opaque keys run nearest the eye first (equal distances by key), so that
// hidden fragments fail the depth test before they are shaded; the static keys stay first.
TEST_F(DrawQueueTest, OpaqueKeysRunNearestFirstWithinEachPool) {
    const int32_t animatedKind = AddTemplate(0, AddSkeleton(glm::mat4(1.0f)));
    const int32_t staticKind = AddTemplate(1);
    // Statics 0 to 3 stand at 30, 10, 20 and 10, which sorts to 1, 3, 2, 0; the tie at 10 falls to
    // the lower key, hence index 1 before 3.
    for (float distance : {30.0f, 10.0f, 20.0f, 10.0f}) {
        renderer.CreateRenderInstance(staticKind, nullptr)->world[3] = glm::vec4(0.0f, 0.0f, -distance, 1.0f);
    }
    // These lie along x rather than z, so for an eye looking down z their depths are equal and
    // just the true distance puts 5 before 50. The one at 5 is nearer than all the statics and
    // must still come after them.
    for (float distance : {50.0f, 5.0f}) {
        renderer.CreateRenderInstance(animatedKind, nullptr)->world[3] = glm::vec4(distance, 0.0f, 0.0f, 1.0f);
    }
    renderer.BuildDrawQueues();

    const uint32_t expected[][2] = {{0, 1}, {0, 3}, {0, 2}, {0, 0}, {1, 1}, {1, 0}};  // animated?, index
    ASSERT_EQ(renderer.opaqueQueue.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(IsAnimatedDrawKey(renderer.opaqueQueue[i]), expected[i][0] == 1) << i;
        EXPECT_EQ(GetDrawKeyIndex(renderer.opaqueQueue[i]), expected[i][1]) << i;
    }
    // The shadow queue keeps the key order.
    EXPECT_TRUE(std::is_sorted(renderer.shadowQueue.begin(), renderer.shadowQueue.end()));
}

// The animated instance is created first and has the lower model, yet its key comes last, as the
// pool outranks both. Its index 0 counts within the animated pool, where the two static instances
// do not shift it.
TEST_F(DrawQueueTest, AnimatedKeysFollowTheStaticOnesAndNameTheirOwnPool) {
    const int32_t skeleton = AddSkeleton(glm::mat4(1.0f));
    const int32_t animatedKind = AddTemplate(0, skeleton);
    const int32_t staticKind = AddTemplate(5);
    renderer.CreateRenderInstance(animatedKind, nullptr);
    renderer.CreateRenderInstance(staticKind, nullptr);
    renderer.CreateRenderInstance(staticKind, nullptr);
    renderer.BuildDrawQueues();

    ASSERT_EQ(renderer.opaqueQueue.size(), 3u);
    EXPECT_FALSE(IsAnimatedDrawKey(renderer.opaqueQueue[0]));
    EXPECT_FALSE(IsAnimatedDrawKey(renderer.opaqueQueue[1]));
    EXPECT_TRUE(IsAnimatedDrawKey(renderer.opaqueQueue[2]));
    EXPECT_EQ(GetDrawKeyModel(renderer.opaqueQueue[0]), 5u);
    EXPECT_EQ(GetDrawKeyIndex(renderer.opaqueQueue[2]), 0u);
}

TEST_F(DrawQueueTest, BillboardTakesTheCameraAxesAtItsOwnScale) {
    // A turn about a slanted axis gives camera axes with no zero components, so a swapped,
    // transposed or skipped axis shows up.
    camera.transform = glm::rotate(glm::mat4(1.0f), 0.7f, glm::normalize(glm::vec3(1.0f, 2.0f, 3.0f)));
    camera.transform[3] = glm::vec4(4.0f, 5.0f, 6.0f, 1.0f);
    RenderInstance* board = renderer.CreateRenderInstance(AddTemplate(0), nullptr);
    board->billboard = 1;
    board->world = glm::scale(glm::mat4(1.0f), glm::vec3(2.0f));
    // Differs from the camera's position, which must not leak into the board when it takes over
    // the axes.
    board->world[3] = glm::vec4(-1.0f, 8.0f, 3.0f, 1.0f);
    renderer.BuildDrawQueues();

    for (int c = 0; c < 3; ++c) {
        // The factor 2 is the board's own scale from before the update. The fourth row is compared
        // as well: the axes must keep w at 0.
        const glm::vec4 expected = camera.transform[c] * 2.0f;
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(board->world[c][r], expected[r], 1e-5f) << c << "," << r;
    }
    EXPECT_EQ(board->world[3], glm::vec4(-1.0f, 8.0f, 3.0f, 1.0f));
}

// The kinds share model and clip and differ in the skeleton alone, so a palette looked up by model
// or clip would give both instances the same pose.
TEST_F(DrawQueueTest, EachAnimatedInstanceIsPosedWithItsOwnSkeletonAndClip) {
    const glm::mat4 one = glm::translate(glm::mat4(1.0f), glm::vec3(1.0f, 0.0f, 0.0f));
    const glm::mat4 two = glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 2.0f, 0.0f));
    Animation* clip = AddBindPoseClip();
    // Two kinds sharing model 0 with different skeletons.
    const int32_t kindOne = AddTemplate(0, AddSkeleton(one));
    const int32_t kindTwo = AddTemplate(0, AddSkeleton(two));
    renderer.assets.objectTemplates[kindOne]->animations.push_back(clip);
    renderer.assets.objectTemplates[kindTwo]->animations.push_back(clip);
    RenderInstance* first = renderer.CreateRenderInstance(kindOne, nullptr);
    RenderInstance* second = renderer.CreateRenderInstance(kindTwo, nullptr);
    RenderInstance* outOfRange = renderer.CreateRenderInstance(kindOne, nullptr);
    RenderInstance* negative = renderer.CreateRenderInstance(kindOne, nullptr);
    RenderInstance* hidden = renderer.CreateRenderInstance(kindOne, nullptr);
    // The template has one clip, so 0 is the one valid index; 1 and -1 step just past either end.
    outOfRange->animationIndex = 1;
    negative->animationIndex = -1;
    hidden->visible = 0;
    // Marker palettes: the hidden instance must keep its own, while the out-of-range one must have
    // its marker replaced by identity, which proves that palette is written and not merely
    // skipped.
    hidden->bonePalette[0] = glm::mat4(3.0f);
    outOfRange->bonePalette[0] = glm::mat4(3.0f);

    renderer.UpdateBonePalettes();

    EXPECT_EQ(first->bonePalette[0], one);
    EXPECT_EQ(second->bonePalette[0], two);
    // A clip the template does not have: the bind pose as modelled.
    EXPECT_EQ(outOfRange->bonePalette[0], glm::mat4(1.0f));
    EXPECT_EQ(negative->bonePalette[0], glm::mat4(1.0f));
    // Invisible instances are not posed.
    EXPECT_EQ(hidden->bonePalette[0], glm::mat4(3.0f));
}

}  // namespace

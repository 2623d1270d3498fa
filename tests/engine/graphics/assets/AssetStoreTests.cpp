/*
 * Checks how AssetStore hands out indices for assets, shares entries between equal names and sorts
 * render instances into pools, and checks the UV matrices of a 3 by 3 sprite sheet. The fixture
 * swaps the model and texture loaders for stubs that count calls in two globals, so a test can
 * tell a fresh load from a lookup. The globals outlive each test, so SetUp zeroes them before it
 * installs the stubs. The matrix test stands apart and uses neither the store nor the fixture.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <glm/gtc/type_ptr.hpp>
#include <gtest/gtest.h>

#include "engine/graphics/assets/AssetStore.h"
#include "engine/graphics/assets/UvMatrix.h"

namespace {

int g_modelLoads = 0;
int g_textureLoads = 0;

// Loaders that count their calls and load nothing (no GL context needed).
AssetLoaders CountingLoaders() {
    AssetLoaders loaders = NoUploadAssetLoaders();
    // Returning true without touching the Model is enough here, as the tests look only at indices,
    // counts and the recorded file name.
    loaders.model = [](const std::string&, Model&) {
        ++g_modelLoads;
        return true;
    };
    loaders.texture = [](const std::string&, int32_t, bool, Texture&) {
        ++g_textureLoads;
        return false;  // as for a missing file
    };
    return loaders;
}

class AssetStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_modelLoads = 0;
        g_textureLoads = 0;
        store.loaders = CountingLoaders();
    }

    // A template whose skeleton has `jointCount` joints, or -1 for none.
    int32_t MakeTemplate(int jointCount) {
        // The template and the skeleton live in separate lists of the store, so the template
        // refers to its skeleton by index, and a count of -1 leaves that field at its default.
        const int32_t index = store.AddObjectTemplate();
        if (jointCount >= 0) {
            const int32_t skeleton = NewSkeleton(store.skeletons);
            store.skeletons[skeleton]->joints.resize(jointCount);
            store.objectTemplates[index]->skeleton = skeleton;
        }
        return index;
    }

    AssetStore store;
};

// Three calls with two distinct names must give two loads: the second request for a.vmsh is
// answered from the list, even with b.vmsh loaded in between.
TEST_F(AssetStoreTest, SameModelTwiceLoadsOnce) {
    const int32_t first = store.LoadModel("data/model/a.vmsh");
    const int32_t other = store.LoadModel("data/model/b.vmsh");
    EXPECT_EQ(store.LoadModel("data/model/a.vmsh"), first);
    EXPECT_NE(other, first);
    EXPECT_EQ(g_modelLoads, 2);
    EXPECT_EQ(store.models[first]->file, "data/model/a.vmsh");
}

// The stub reports failure, yet the entry stays in the list under its name. The second request
// therefore finds it and returns the same index, and the load count stays at 1.
TEST_F(AssetStoreTest, FailedTextureKeepsItsEntryAndIsNotRetried) {
    const int32_t index = store.LoadTexture("data/texture/missing.png");
    EXPECT_EQ(store.LoadTexture("data/texture/missing.png"), index);
    EXPECT_EQ(g_textureLoads, 1);
    EXPECT_EQ(store.textures.size(), 1u);
    EXPECT_EQ(store.textures[index]->file, "data/texture/missing.png");
    EXPECT_FALSE(store.textures[index]->loaded);
}

TEST_F(AssetStoreTest, NamesCompareExactly) {
    // The two paths differ only in the case of their first letter, which must be enough to make
    // two entries.
    const int32_t lower = store.LoadEmissiveTexture("data/texture/BlackEmissive.tga");
    const int32_t upper = store.LoadEmissiveTexture("Data/texture/BlackEmissive.tga");
    EXPECT_NE(lower, upper);
    EXPECT_EQ(store.emissiveTextures[upper]->unit, 3);
    EXPECT_TRUE(store.textures.empty());  // the emissive list is a list of its own
}

TEST_F(AssetStoreTest, MissingSkeletonAndAnimationLeaveEmptyNamedRecords) {
    // Callers get a usable index even when the file is absent, so they can dereference the record
    // and find zero joints or nodes.
    const int32_t skeleton = store.LoadSkeleton("data/model/none.skel");
    const int32_t animation = store.LoadAnimation("data/model/none.anim");
    EXPECT_EQ(store.LoadSkeleton("data/model/none.skel"), skeleton);
    EXPECT_EQ(store.skeletons[skeleton]->file, "data/model/none.skel");
    EXPECT_EQ(store.skeletons[skeleton]->JointCount(), 0u);
    EXPECT_EQ(store.animations[animation]->NodeCount(), 0u);
}

TEST_F(AssetStoreTest, InstancesGoToThePoolOfTheirTemplate) {
    const int32_t plain = MakeTemplate(-1);
    const int32_t animated = MakeTemplate(40);
    BasicObject* owner = reinterpret_cast<BasicObject*>(&store);  // only stored, never read

    // The calls alternate between templates, so the static pool must hold a and c in order of
    // creation, with b alone in the animated pool. The palette gets one entry per joint: 40 for b,
    // none for a.
    RenderInstance* a = store.CreateRenderInstance(plain, owner);
    RenderInstance* b = store.CreateRenderInstance(animated, nullptr);
    RenderInstance* c = store.CreateRenderInstance(plain, nullptr);
    ASSERT_EQ(store.staticPool.size(), 2u);
    ASSERT_EQ(store.animatedPool.size(), 1u);
    EXPECT_EQ(store.staticPool[0].get(), a);
    EXPECT_EQ(store.staticPool[1].get(), c);
    EXPECT_EQ(store.animatedPool[0].get(), b);
    EXPECT_TRUE(a->bonePalette.empty());
    EXPECT_EQ(b->bonePalette.size(), 40u);
    EXPECT_EQ(a->objectTemplate, store.objectTemplates[plain].get());
    EXPECT_EQ(a->owner, owner);

    // Instances go before templates, because each holds a raw pointer to its template, which the
    // template list owns.
    DeleteRenderInstances(store.staticPool);
    DeleteRenderInstances(store.animatedPool);
    store.ClearObjectTemplates();
    EXPECT_TRUE(store.staticPool.empty() && store.animatedPool.empty() && store.objectTemplates.empty());
    EXPECT_EQ(store.skeletons.size(), 1u);  // assets outlive the match
}

TEST(UvMatrix, SpriteSheetCells) {
    const float third = 1.0f / 3.0f;
    glm::mat3 uv;
    SpriteSheetCellUv(4, uv);
    // glm stores columns one after another, so e[2] is uv[0][2] and e[5] is uv[1][2]. With the
    // offsets there, the matrix works on a row vector: (u, v, 1) * uv gives u/3 + 1/3 for cell 4,
    // the centre of the sheet.
    const float* e = glm::value_ptr(uv);
    EXPECT_FLOAT_EQ(e[0], third);
    EXPECT_FLOAT_EQ(e[4], third);
    EXPECT_FLOAT_EQ(e[8], 1.0f);
    EXPECT_FLOAT_EQ(e[2], third);  // u offset: third entry of the first column
    EXPECT_FLOAT_EQ(e[5], third);  // v offset: third entry of the second column
    EXPECT_EQ(e[1] + e[3] + e[6] + e[7], 0.0f);

    // Cell 9 wraps round to cell 0. Cells count from the top while v grows upwards, so cell 0 has
    // v offset 2/3, and cell 6, the first of the bottom row, equals the plain sheet matrix.
    glm::mat3 zero, nine, six, sheet;
    SpriteSheetCellUv(0, zero);
    SpriteSheetCellUv(9, nine);
    SpriteSheetCellUv(6, six);
    SpriteSheetUv(sheet);
    EXPECT_EQ(nine, zero);
    EXPECT_FLOAT_EQ(zero[0][2], 0.0f);
    EXPECT_FLOAT_EQ(zero[1][2], 2 * third);  // cell 0 is the top-left cell
    EXPECT_EQ(sheet, six);
}

}  // namespace

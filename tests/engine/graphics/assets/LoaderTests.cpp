/*
 * Runs the skeleton and animation loaders against real files on disk, both well-formed ones and
 * broken ones. Each test writes its input into a scratch folder named after the test, using the
 * format writers or raw bytes, and loads it back through the static Load functions. The streams
 * must be closed before loading, which is why the writes sit in inner blocks.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/graphics/assets/Animation.h"
#include "engine/graphics/assets/Skeleton.h"

namespace {

namespace fs = std::filesystem;

// A scratch folder of its own for each test.
class LoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::path(OSTRAVEL_BINARY_DIR) / "test-scratch" /
                 ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Clearing the folder first keeps files of an earlier run from standing in for ones a test
        // expects to be absent, such as absent.anim.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }

    std::string Path(const char* name) const { return (folder / name).string(); }

    fs::path folder;
};

TEST_F(LoaderTest, SkeletonLoadsFromItsFile) {
    SkeletonFileData data;
    // Joint 0 keeps its default parent, while 1 and 2 form a chain below it, each parent coming
    // before its child.
    data.joints.resize(3);
    data.joints[1].parent = 0;
    data.joints[2].parent = 1;
    // Column 3, row 1 is the y translation. 2.5 has an exact float value, so it can be compared
    // for equality after the round trip.
    data.joints[2].localTransform[3][1] = 2.5f;
    {
        std::ofstream out(Path("chain.skel"), std::ios::binary);
        std::string error;
        ASSERT_TRUE(WriteSkeletonFile(out, data, error)) << error;
    }
    Skeleton skeleton;
    ASSERT_TRUE(Skeleton::Load(Path("chain.skel"), skeleton));
    EXPECT_EQ(skeleton.file, Path("chain.skel"));
    ASSERT_EQ(skeleton.JointCount(), 3u);
    EXPECT_EQ(skeleton.joints[2].parent, 1);
    EXPECT_EQ(skeleton.joints[2].localTransform[3][1], 2.5f);
}

TEST_F(LoaderTest, MalformedOrMissingFilesLoadAsFailed) {
    {
        std::ofstream out(Path("short.skel"), std::ios::binary);
        // The explicit length is needed because the bytes contain zeros, at which a plain C string
        // would end.
        out.write("\x02\x00\x00\x00\xff\xff", 6);  // two joints promised, two bytes given
        std::ofstream anim(Path("short.anim"), std::ios::binary);
        // These four bytes are the little-endian float 25.0, so the first field is valid and the
        // failure must come from the missing rest.
        anim.write("\x00\x00\xc8\x41", 4);  // header cut after ticksPerSecond
    }
    Skeleton skeleton;
    EXPECT_FALSE(Skeleton::Load(Path("short.skel"), skeleton));
    EXPECT_EQ(skeleton.JointCount(), 0u);
    // The file name is recorded even when loading fails, and the joint list stays empty.
    EXPECT_EQ(skeleton.file, Path("short.skel"));

    Animation animation;
    EXPECT_FALSE(Animation::Load(Path("short.anim"), animation));
    EXPECT_EQ(animation.NodeCount(), 0u);
    // The same object is loaded a second time, so the name checked below must have replaced that
    // of short.anim.
    EXPECT_FALSE(Animation::Load(Path("absent.anim"), animation));
    EXPECT_EQ(animation.file, Path("absent.anim"));
}

TEST_F(LoaderTest, AnimationLoadsFromItsFile) {
    AnimationFileData data;
    data.ticksPerSecond = 25.0f;
    data.duration = 30.0;
    data.nodes.resize(2);
    data.nodes[1].rotation.times = {0.0, 30.0};
    // The constructor takes w first, so the second key is a half turn about y, with y = 1. One
    // value per time is required, as the writer refuses uneven tracks.
    data.nodes[1].rotation.values = {glm::quat(1, 0, 0, 0), glm::quat(0, 0, 1, 0)};
    {
        std::ofstream out(Path("clip.anim"), std::ios::binary);
        std::string error;
        ASSERT_TRUE(WriteAnimationFile(out, data, error)) << error;
    }
    Animation animation;
    ASSERT_TRUE(Animation::Load(Path("clip.anim"), animation));
    EXPECT_EQ(animation.ticksPerSecond, 25.0f);
    EXPECT_EQ(animation.duration, 30.0);
    ASSERT_EQ(animation.NodeCount(), 2u);
    EXPECT_EQ(animation.nodes[1].rotation.values[1].y, 1.0f);
}

}  // namespace

// Whole frames as the player sees them (the finished back buffer, after post-processing and the
// overlay), compared pixel by pixel with reference pictures drawn by the straightforward frame:
// the frame's shortcuts may change its cost, never its picture. A pixel differs when a channel
// is more than 2 off. The opaque pass draws nearest first, so where two surfaces are exactly
// coplanar (the touching end faces of neighbouring props) the other one can win: those pixels,
// counted once, are the allowed differences. The window shows the frames at half size (each pixel the mean of four
// scene pixels), which keeps the references small. OSTRAVEL_WRITE_FRAME_REFERENCES=1 writes the
// references instead.
// Needs an X display (xvfb-run -a) and the generated assets of the run-time tree.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/graphics/Renderer.h"
#include "engine/graphics/overlay/UISprite.h"
#include "tests/support/ArenaScene.h"
#include "tests/support/Picture.h"
#include "tests/support/PictureFile.h"
#include "tests/support/SceneTargetTest.h"

namespace {

namespace fs = std::filesystem;

constexpr int kChannelTolerance = 2;
// The coplanar pixels of the arena frames at half size (see above).
constexpr int kArenaLitCoplanar = 115;
constexpr int kArenaUnlitCoplanar = 73;
constexpr int kArenaSmallCoplanar = 64;
constexpr int kShownWidth = kSceneWidth / 2;
constexpr int kShownHeight = kSceneHeight / 2;

fs::path ReferencePath(const std::string& name) {
    return fs::path(OSTRAVEL_TEST_DIR) / "engine/graphics/scene/fixtures" / (name + ".png");
}

bool PixelsDiffer(const uint8_t* a, const uint8_t* b) {
    for (int c = 0; c < 3; ++c) {
        if (std::abs(static_cast<int>(a[c]) - static_cast<int>(b[c])) > kChannelTolerance) return true;
    }
    return false;
}

// Pixels of `a` and `b` (the same size) that differ by more than the tolerance in a channel.
int CountDifferentPixels(const Picture& a, const Picture& b) {
    int count = 0;
    for (size_t i = 0; i + 3 < a.pixels.size(); i += 4) count += PixelsDiffer(&a.pixels[i], &b.pixels[i]) ? 1 : 0;
    return count;
}

// For a person to look at: the frame darkened, with the differing pixels in red.
void SaveDifference(const std::string& name, const Picture& frame, const Picture& reference) {
    std::vector<uint8_t> bottomFirst;
    bottomFirst.reserve(frame.pixels.size());
    for (int y = frame.height - 1; y >= 0; --y) {
        for (int x = 0; x < frame.width; ++x) {
            const uint8_t* p = frame.At(x, y);
            const bool differs = PixelsDiffer(p, reference.At(x, y));
            bottomFirst.insert(bottomFirst.end(), {differs ? uint8_t{255} : static_cast<uint8_t>(p[0] / 3),
                                                   differs ? uint8_t{0} : static_cast<uint8_t>(p[1] / 3),
                                                   differs ? uint8_t{0} : static_cast<uint8_t>(p[2] / 3), 255});
        }
    }
    SavePictureFile(name + "-difference.png", bottomFirst, frame.width, frame.height);
}

class FramePictureTest : public SceneTargetTest {
protected:
    FramePictureTest() : SceneTargetTest("Frame picture test") {}

    void SetUp() override {
        SceneTargetTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        renderer.Resize(kShownWidth, kShownHeight);
    }

    void TearDown() override {
        fs::remove(ShotPath());
        scene.Leave(renderer);
        SceneTargetTest::TearDown();
    }

    // This test's capture file (tests run in parallel processes).
    static fs::path ShotPath() {
        return fs::path(OSTRAVEL_BINARY_DIR) / "test-home" / ("frame-picture-" + std::to_string(::getpid()) + ".png");
    }

    // Draws one frame and returns what the window shows.
    Picture DrawFrame() {
        const fs::path shot = ShotPath();
        renderer.screenshotPath = shot.string();
        renderer.screenshotCountdown = 0;
        renderer.RenderFrame();
        return LoadPicture(shot);
    }

    // Draws a frame and expects at most `allowed` pixels off the reference `name`.
    void ExpectFrameMatches(const std::string& name, int allowed) {
        const Picture frame = DrawFrame();
        ASSERT_EQ(frame.width, kShownWidth);
        ASSERT_EQ(frame.height, kShownHeight);
        const char* write = std::getenv("OSTRAVEL_WRITE_FRAME_REFERENCES");
        if (write != nullptr && std::string(write) == "1") {
            fs::copy_file(ShotPath(), ReferencePath(name),
                          fs::copy_options::overwrite_existing);
            return;
        }
        const Picture reference = LoadPicture(ReferencePath(name));
        ASSERT_EQ(reference.width, frame.width) << ReferencePath(name);
        ASSERT_EQ(reference.height, frame.height);
        const int different = CountDifferentPixels(frame, reference);
        EXPECT_LE(different, allowed) << name << ": see build/pictures/" << name << "-difference.png";
        if (different > 0) SaveDifference(name, frame, reference);
    }

    ArenaScene scene;
};

TEST_F(FramePictureTest, ArenaWithPointLightsAndSeeThroughProps) {
    ArenaSceneOptions options;
    options.pointLightCount = 5;
    options.blendedCount = 6;
    scene.Build(renderer, options);
    ExpectFrameMatches("arena-lit", kArenaLitCoplanar);
}

// Drawn by the lit programs' variants without the point-light loop.
TEST_F(FramePictureTest, ArenaWithoutPointLights) {
    ASSERT_NE(renderer.framePrograms.staticLitNoPointLights, nullptr);
    ASSERT_NE(renderer.framePrograms.animatedLitNoPointLights, nullptr);
    scene.Build(renderer, ArenaSceneOptions());
    ExpectFrameMatches("arena-unlit", kArenaUnlitCoplanar);
}

// The second frame, after a static caster moved, shows its shadow where it went.
TEST_F(FramePictureTest, AStaticCasterThatMovesCastsItsShadowAnew) {
    ArenaSceneOptions options;
    options.staticCount = 40;
    scene.Build(renderer, options);
    RenderInstance& pillar = *renderer.assets.staticPool[2];
    DrawFrame();
    pillar.world[3] = glm::vec4(-20.0f, 0.0f, 30.0f, 1.0f);
    ExpectFrameMatches("arena-moved-caster", kArenaSmallCoplanar);
    pillar.visible = 0;
    ExpectFrameMatches("arena-hidden-caster", kArenaSmallCoplanar);
}

// At the scene's own size the bloom's combine goes straight into the window; behind one more
// effect it goes through the chain's output as before. Both show the same pixels.
TEST_F(FramePictureTest, BloomWrittenIntoTheWindowShowsWhatTheChainsOutputShows) {
    renderer.Resize(kSceneWidth, kSceneHeight);
    ArenaSceneOptions options;
    options.staticCount = 40;
    options.pointLightCount = 2;
    scene.Build(renderer, options);
    const Picture direct = DrawFrame();
    static const char* const kCopy[] = {"PostRender"};
    ASSERT_NE(renderer.CreateEffect("NoInputEffect", kCopy, 1), nullptr);
    const Picture throughTheChain = DrawFrame();
    ASSERT_EQ(direct.width, kSceneWidth);
    ASSERT_EQ(throughTheChain.width, kSceneWidth);
    EXPECT_EQ(CountDifferentPixels(direct, throughTheChain), 0);
}

// Nothing in the scene and a black clear: only the overlay shows.
TEST_F(FramePictureTest, EmptySceneUnderTheOverlay) {
    const int32_t texture = renderer.ui.LoadTexture("data/texture/MainMenu/btnBack.tga");
    UISprite* sprite = renderer.ui.AddSprite(texture);
    sprite->transform[3] = glm::vec4(0.5f, 0.28125f, 0.0f, 1.0f);
    sprite->transform[0][0] = 0.5f;
    sprite->transform[1][1] = 0.1f;
    ExpectFrameMatches("empty-scene-overlay", 0);
}

}  // namespace

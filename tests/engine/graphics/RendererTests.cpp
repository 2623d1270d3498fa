/*
 * Runs a Renderer on a real window and checks its start-up state, letterboxing, shader reload and
 * shutdown. The fixture creates the renderer but leaves Init to Start, which each test calls with
 * its own client size. Picture tests fill the scene with orange, let RenderFrame write a PNG and
 * scan the file's middle row and column. Shutdown tests put a GLCallGuard around the release, so
 * that GL calls can be counted and tied to a current context.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/graphics/Renderer.h"
#include "engine/graphics/Screenshot.h"
#include "engine/graphics/context/GLContext.h"
#include "engine/graphics/context/GLStateCache.h"
#include "engine/graphics/shaders/ShaderProgram.h"
#include "engine/graphics/shaders/ShaderSource.h"
#include "host/Files.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/Picture.h"
#include "host/HostWindow.h"
#include "tests/engine/graphics/GLCallGuard.h"

namespace {

// One pixel of a picture read back from a PNG file.
glm::u8vec4 PixelAt(const Picture& picture, int x, int y) {
    const uint8_t* p = picture.At(x, y);
    return glm::u8vec4(p[0], p[1], p[2], p[3]);
}

bool IsBlack(glm::u8vec4 pixel) {
    return pixel.r == 0 && pixel.g == 0 && pixel.b == 0;
}

// The orange fill (1, 0.5, 0) as tone mapping and bloom show it: red full, some green, no blue.
bool IsFill(glm::u8vec4 pixel) {
    return pixel.r == 255 && pixel.g > 0 && pixel.g < 255 && pixel.b == 0;
}

// A hidden window of the given client size and a renderer started on it.
class RendererTest : public testing::Test {
protected:
    // Called from the test body instead of SetUp, because sizes differ and the reload test must
    // change the working directory first.
    void Start(int width, int height) {
        window = host::CreateHostWindow("Renderer test", 0, 0, width, height, false, 0);
        if (window == nullptr) GTEST_SKIP() << "no window (run under xvfb-run -a)";
        host::ShowHostWindow(window);
        ASSERT_TRUE(renderer->Init(window, width, height));
    }
    void TearDown() override {
        // The renderer was initialised on this window, so it is destroyed while the window still
        // exists. The shutdown test has already emptied the pointer, and resetting it again does
        // nothing.
        renderer.reset();
        host::DestroyHostWindow(window);
    }
    void ExpectViewport(int x, int y, int width, int height) {
        EXPECT_EQ(renderer->viewport.x, x);
        EXPECT_EQ(renderer->viewport.y, y);
        EXPECT_EQ(renderer->viewport.width, width);
        EXPECT_EQ(renderer->viewport.height, height);
        // And it reached GL through the cache.
        EXPECT_EQ(g_GLStateCache.viewport[0], x);
        EXPECT_EQ(g_GLStateCache.viewport[1], y);
        EXPECT_EQ(g_GLStateCache.viewport[2], width);
        EXPECT_EQ(g_GLStateCache.viewport[3], height);
    }

    host::HostWindow* window = nullptr;
    std::unique_ptr<Renderer> renderer = std::make_unique<Renderer>();
};

TEST_F(RendererTest, StartUpMakesTheCameraLightAndSceneTarget) {
    Start(320, 180);
    ASSERT_NE(renderer->context, nullptr);
    EXPECT_TRUE(renderer->context->HasContext());
    ASSERT_NE(renderer->defaultCamera, nullptr);
    EXPECT_EQ(renderer->currentCamera, renderer->defaultCamera);
    EXPECT_EQ(GetEyePosition(*renderer->defaultCamera), glm::vec3(0.0f, -5.0f, 0.0f));
    ASSERT_NE(renderer->directionalLight, nullptr);
    EXPECT_EQ(renderer->directionalLight->direction, glm::vec3(-0.57f, -0.69f, -0.44f));
    ASSERT_NE(renderer->effects.GetFirstEffect(), nullptr);
    // The window is only 320 wide, so the effect's width does not follow the client size.
    EXPECT_EQ(renderer->effects.GetFirstEffect()->width, 1280);

    EXPECT_TRUE(renderer->RenderFrame());
    EXPECT_EQ(renderer->projectionMatrix, renderer->context->projection);
    EXPECT_EQ(renderer->viewMatrix, ComputeViewMatrix(*renderer->defaultCamera));
    // Projection stands on the left: a point goes through the view matrix first.
    EXPECT_EQ(renderer->viewProjection, renderer->projectionMatrix * renderer->viewMatrix);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(RendererTest, StartUpTruncatesTheSpareAndResizeRoundsIt) {
    // One pixel wider than 16:9: 0 at start-up, 1 after a resize to the same size.
    Start(1281, 720);
    ExpectViewport(0, 0, 1280, 720);
    renderer->Resize(1281, 720);
    ExpectViewport(1, 0, 1280, 720);
    EXPECT_EQ(renderer->clientWidth, 1281);

    renderer->Resize(1920, 1200);
    // A width of 1920 allows a height of 1080; the 120 spare rows are split into 60 above and 60
    // below.
    ExpectViewport(0, 60, 1920, 1080);
    renderer->Resize(2560, 1080);
    // Here the height is the limit: 1080 rows allow 1920 columns, and half of the 640 spare ones
    // is 320.
    ExpectViewport(320, 0, 1920, 1080);
    // Zero sizes (a minimised window) change nothing.
    renderer->Resize(0, 700);
    renderer->Resize(900, 0);
    ExpectViewport(320, 0, 1920, 1080);
    // The stored client size also stays at that of the last accepted resize, not only the
    // viewport.
    EXPECT_EQ(renderer->clientWidth, 2560);
    EXPECT_EQ(renderer->clientHeight, 1080);
}

// The rows of each kind down the middle column and the columns of each kind along the middle row.
void ExpectPicture(const Picture& image, int x, int y, int width, int height) {
    // An image without pixels stops the check here, before PixelAt reads from it.
    ASSERT_FALSE(image.pixels.empty());
    for (int row = 0; row < image.height; ++row) {
        // The range is half open: with y 32 and height 576, rows 32 to 607 must be orange and row
        // 608 is the first black one below.
        const bool inside = row >= y && row < y + height;
        const glm::u8vec4 pixel = PixelAt(image, image.width / 2, row);
        ASSERT_TRUE(inside ? IsFill(pixel) : IsBlack(pixel)) << "row " << row;
    }
    // Taken from the expected rectangle, so the row scan crosses the picture itself: 32 + 576 / 2
    // gives row 320.
    const int middleRow = y + height / 2;
    for (int column = 0; column < image.width; ++column) {
        const bool inside = column >= x && column < x + width;
        const glm::u8vec4 pixel = PixelAt(image, column, middleRow);
        ASSERT_TRUE(inside ? IsFill(pixel) : IsBlack(pixel)) << "column " << column;
    }
}

TEST_F(RendererTest, EveryFrameShowsTheSceneLetterboxedAndAResizeMovesIt) {
    Start(1024, 640);
    renderer->fillScene = true;
    renderer->sceneFillColour = glm::vec4(1.0f, 0.5f, 0.0f, 1.0f);
    const std::string path = std::string(OSTRAVEL_BINARY_DIR) + "/test-home/letterbox-frame.png";

    // 1024x640: 32 black rows above and below the 576-row picture.
    renderer->screenshotPath = path;
    renderer->screenshotCountdown = 1;  // the second frame
    renderer->RenderFrame();
    // The path doubles as the request: it stays set while the countdown runs and is cleared once
    // the picture is taken, so this shows that the first frame wrote nothing.
    EXPECT_FALSE(renderer->screenshotPath.empty());
    renderer->RenderFrame();
    EXPECT_TRUE(renderer->screenshotPath.empty());
    {
        SCOPED_TRACE("1024x640");
        const Picture image = LoadPicture(path);
        EXPECT_EQ(image.width, 1024);
        EXPECT_EQ(image.height, 640);
        ExpectPicture(image, 0, 32, 1024, 576);
    }

    // The window made wider than 16:9 (as the window procedure passes on its size message):
    // bars left and right.
    host::SetWindowRect(window, 0, 0, 1200, 600);
    int width = 0, height = 0;
    host::GetClientSize(window, &width, &height);
    ASSERT_EQ(width, 1200);
    ASSERT_EQ(height, 600);
    renderer->Resize(width, height);
    // The countdown is not set again, so the very next frame takes this picture. It overwrites the
    // earlier file, and the width check below tells the two apart.
    renderer->screenshotPath = path;
    renderer->RenderFrame();
    {
        SCOPED_TRACE("1200x600");
        const Picture image = LoadPicture(path);
        EXPECT_EQ(image.width, 1200);
        // 600 rows at 16:9 need 1066.67 columns, rounded to 1067. That leaves 133 spare; half is
        // 66.5, rounded to 67 on the left, with 66 columns on the right.
        ExpectPicture(image, 67, 0, 1067, 600);
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(RendererTest, ANoInputEffectInTheChainCarriesThePictureThrough) {
    Start(1024, 640);
    renderer->fillScene = true;
    renderer->sceneFillColour = glm::vec4(1.0f, 0.5f, 0.0f, 1.0f);
    static const char* const kCopy[] = {"PostRender"};
    EffectRender* copy = renderer->CreateEffect("NoInputEffect", kCopy, 1);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->programs.at(0), nullptr);
    EXPECT_EQ(copy->width, 1280);

    const std::string path = std::string(OSTRAVEL_BINARY_DIR) + "/test-home/no-input-frame.png";
    renderer->screenshotPath = path;
    renderer->RenderFrame();
    EXPECT_EQ(renderer->effects.GetCurrentEffect(), copy);
    // The rectangle is the same as without the extra effect, and the colour must still pass
    // IsFill.
    ExpectPicture(LoadPicture(path), 0, 32, 1024, 576);
}

TEST_F(RendererTest, AChangedStaticVertexShaderIsReloadedAfterTheFrame) {
    // A private copy of the shader tree, so that touching a file disturbs no other test.
    namespace fs = std::filesystem;
    const fs::path runDir = fs::current_path();
    const fs::path tree = fs::path(OSTRAVEL_BINARY_DIR) / "test-home" / "renderer-reload";
    // Clears what an earlier run left behind, so the copy starts from the current shaders.
    fs::remove_all(tree);
    fs::create_directories(tree / "data");
    fs::copy(runDir / "data" / "shader", tree / "data" / "shader", fs::copy_options::recursive);
    // Shader paths are relative to the working directory, so it points at the copy only while the
    // renderer loads them.
    fs::current_path(tree);
    Start(320, 180);
    fs::current_path(runDir);
    ASSERT_NE(renderer->staticProgram, nullptr);
    ShaderSource* vertex = renderer->staticProgram->vertex;
    ASSERT_NE(vertex, nullptr);
    const GLuint program = renderer->staticProgram->program;

    renderer->RenderFrame();
    const int64_t before = vertex->GetLastWriteTime();
    fs::current_path(tree);
    // Made absolute while the copy is the working directory, so that the path still names the copy
    // after the directory is switched back.
    const fs::path file = fs::absolute(host::ResolvePath(vertex->GetPath()));
    // Only the timestamp moves, not the text. Five seconds is enough to show even where file times
    // are kept in whole seconds.
    fs::last_write_time(file, fs::last_write_time(file) + std::chrono::seconds(5));
    renderer->RenderFrame();
    fs::current_path(runDir);
    EXPECT_NE(vertex->GetLastWriteTime(), before);
    EXPECT_EQ(vertex->GetLastWriteTime(), host::GetFileWriteTime(file.string()));
    // The reload keeps the same program name, so an id read before it remains usable.
    EXPECT_EQ(renderer->staticProgram->program, program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    EXPECT_TRUE(linked);
}

TEST_F(RendererTest, ShutdownCallsNoGLOnceTheContextIsGone) {
    Start(320, 180);
    for (int frame = 0; frame < 3; ++frame) renderer->RenderFrame();
    // An asset with a GL texture, which must go before the context.
    const std::string image = std::string(OSTRAVEL_BINARY_DIR) + "/test-home/shutdown-texture.png";
    // Any readable image will do as a texture, so a 16x16 piece of the back buffer is saved as
    // one.
    ASSERT_TRUE(SaveScreenshot(image.c_str(), 16, 16));
    const int32_t index = renderer->LoadTexture(image);
    ASSERT_TRUE(renderer->assets.textures[index]->loaded);
    {
        // Created after Start, because the wrappers can only take over GLEW pointers that are
        // already loaded.
        GLCallGuard guard;
        renderer->Shutdown();
        // Without this check the zero below would prove little, since a guard that caught nothing
        // would report zero too.
        EXPECT_GT(guard.GetCallCount(), 0) << "releasing the GL objects goes through the guard";
        EXPECT_EQ(guard.GetCallsWithoutContext(), 0) << guard.GetFirstCallWithoutContext();
        EXPECT_EQ(renderer->context, nullptr);
        EXPECT_TRUE(renderer->assets.textures.empty());

        // A second shut-down, and the destruction of every member, call no GL at all.
        guard.ResetCounts();
        renderer->Shutdown();
        // Destroyed here and not in TearDown, so that the destructor runs while the guard is
        // counting.
        renderer.reset();
        EXPECT_EQ(guard.GetCallCount(), 0) << guard.GetFirstCallWithoutContext();

        // The guard itself sees a stray call.
        GLuint texture = 1;
        glDeleteTextures(1, &texture);
        // Both counts were just shown to be zero and the context is gone, so this one call must
        // bring the count to exactly 1.
        EXPECT_EQ(guard.GetCallsWithoutContext(), 1);
        EXPECT_EQ(guard.GetFirstCallWithoutContext(), "glDeleteTextures");
    }
}

TEST(FrameBufferRelease, ASecondDestroyAndADestroyBeforeCreateCallNoGL) {
    GLTestContext gl;
    if (!gl.IsReady()) GTEST_SKIP() << "no GL context (run under xvfb-run -a)";
    FrameBuffer target;
    FrameBufferDesc desc;
    desc.width = 8;
    desc.height = 8;
    target.Create(desc);

    // Declared after Create has run, so creation is not counted. It is also destroyed before
    // target and gl, which puts the GLEW pointers back first.
    GLCallGuard guard;
    target.Destroy();
    EXPECT_GT(guard.GetCallCount(), 0);
    guard.ResetCounts();
    target.Destroy();
    FrameBuffer neverCreated;
    neverCreated.Destroy();
    EXPECT_EQ(guard.GetCallCount(), 0);
}

}  // namespace

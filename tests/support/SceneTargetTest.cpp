/*
 * Starts a real renderer on a window and lets tests look up drawn colours by world position.
 * ReadScene copies the first effect's colour target into `pixels`, and At projects a point into
 * that copy. ReadScene must therefore run before At, while the view-projection is still that of
 * the frame read.
 */
#include "tests/support/SceneTargetTest.h"

#include <cstdint>

#include "engine/graphics/context/GLStateCache.h"

void SceneTargetTest::SetUp() {
    window = host::CreateHostWindow(windowTitle, 0, 0, kSceneWidth, kSceneHeight, false, 0);
    if (window == nullptr) GTEST_SKIP() << "no window (run under xvfb-run -a)";
    host::ShowHostWindow(window);
    ASSERT_TRUE(renderer.Init(window, kSceneWidth, kSceneHeight));
    renderer.currentCamera = &camera;
}

void SceneTargetTest::TearDown() {
    renderer.currentCamera = renderer.defaultCamera;
    renderer.Shutdown();
    // googletest runs TearDown even after a skipped SetUp, so the window may be null here.
    if (window != nullptr) host::DestroyHostWindow(window);
}

void SceneTargetTest::UseWhiteBeamTexture() {
    Texture& texture = renderer.laserBeams.texture;
    texture.Release();
    const std::vector<uint8_t> texels(3 * 4, 255);
    SetCachedActiveTexture(0);
    glGenTextures(1, &texture.name);
    glBindTexture(GL_TEXTURE_2D, texture.name);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 3, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    // Only mipmap level 0 exists; the default minifying filter expects a full mipmap chain and
    // would leave the texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    texture.loaded = 1;
    texture.unit = 0;
}

void SceneTargetTest::ReadScene() {
    pixels.assign(static_cast<size_t>(kSceneWidth) * kSceneHeight * 4, 0.0f);
    SetCachedActiveTexture(0);
    glBindTexture(GL_TEXTURE_2D, renderer.effects.GetFirstEffect()->target.GetColourTexture(0));
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_FLOAT, pixels.data());
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

glm::vec4 SceneTargetTest::At(const glm::vec3& world) const {
    const glm::vec4 clip = renderer.viewProjection * glm::vec4(world, 1.0f);
    // The -1 to 1 range maps to pixels, so a point at the centre of the view gives x 640 and y
    // 360. Rows count from the bottom, as glGetTexImage returns them, so y is not flipped. The
    // point must lie inside the view, as the index is not clamped.
    const int x = static_cast<int>((clip.x / clip.w * 0.5f + 0.5f) * kSceneWidth);
    const int y = static_cast<int>((clip.y / clip.w * 0.5f + 0.5f) * kSceneHeight);
    const float* p = &pixels[(static_cast<size_t>(y) * kSceneWidth + x) * 4];
    return glm::vec4(p[0], p[1], p[2], p[3]);
}

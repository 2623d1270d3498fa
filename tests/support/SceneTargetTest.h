#pragma once
// A test fixture for whole frames of the renderer: a renderer started on a hidden 1280 x 720
// window, looking through the fixture's own camera, and the scene target's colour read back
// before tone mapping. Needs an X display (xvfb-run -a); without one the test is skipped.

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include <vector>

#include "engine/graphics/Renderer.h"
#include "host/HostWindow.h"
#include "tests/support/ArenaScene.h"

constexpr int kSceneWidth = 1280;
constexpr int kSceneHeight = 720;

class SceneTargetTest : public testing::Test {
protected:
    explicit SceneTargetTest(const char* windowTitle) : windowTitle(windowTitle) {}

    // Opens the window and starts the renderer with `camera` current. A derived SetUp calls this
    // first and returns when IsSkipped() or HasFatalFailure().
    void SetUp() override;
    // Puts the default camera back, shuts the renderer down and closes the window.
    void TearDown() override;

    // Replaces the beam texture by three opaque white texels, so beams show their colour unchanged.
    void UseWhiteBeamTexture();
    // Reads the scene target's colour into `pixels`.
    void ReadScene();
    // The colour in `pixels` where a world point lands through the last view-projection.
    glm::vec4 At(const glm::vec3& world) const;

    const char* windowTitle;
    host::HostWindow* window = nullptr;
    Renderer renderer;
    Camera camera;
    std::vector<float> pixels;  // RGBA floats, bottom row first
};

// The renderer's particle-system list: creation with the renderer's programs, a failed creation,
// clearing (under an X display).

#include "engine/graphics/Renderer.h"
#include "engine/graphics/particles/ParticleSystem.h"
#include "host/HostWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Runs a whole renderer in a real window, because creating a particle system needs the programs
// and the GL context that Init sets up. Without a display the test is skipped; TearDown still runs
// then, which is why it checks the window for null.
class RendererParticlesTest : public testing::Test {
protected:
    void SetUp() override {
        window = host::CreateHostWindow("Particle test", 0, 0, 320, 180, false, 0);
        if (window == nullptr) GTEST_SKIP() << "no window (run under xvfb-run -a)";
        host::ShowHostWindow(window);
        ASSERT_TRUE(renderer->Init(window, 320, 180));
    }
    void TearDown() override {
        // The renderer goes first, while the window its context belongs to still exists.
        renderer.reset();
        if (window != nullptr) host::DestroyHostWindow(window);
    }

    host::HostWindow* window = nullptr;
    std::unique_ptr<Renderer> renderer = std::make_unique<Renderer>();
};

TEST_F(RendererParticlesTest, CreatedSystemsAreRegisteredAFailedOneIsNotAndClearEmptiesTheList) {
    ParticleSystem* first = renderer->CreateParticleSystem(nullptr, glm::vec3(1, 2, 3));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->position, glm::vec3(1, 2, 3));
    EXPECT_EQ(static_cast<void*>(first->billboardProgram), static_cast<void*>(renderer->billboardProgram));
    EXPECT_EQ(static_cast<void*>(first->updateProgram), static_cast<void*>(renderer->particleUpdateProgram));

    testing::internal::CaptureStderr();
    const std::string missing = std::string(OSTRAVEL_TEST_DIR) + "/engine/graphics/particles/fixtures/None.tga";
    EXPECT_EQ(renderer->CreateParticleSystem(missing.c_str(), glm::vec3(0.0f)), nullptr);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("the sprite does not load"), std::string::npos);

    // Created after the failure, so a list of exactly two, in order of creation, shows that the
    // failed system left no entry behind.
    ParticleSystem* second = renderer->CreateParticleSystem(nullptr, glm::vec3(0.0f));
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(renderer->particleSystems.size(), 2u);
    EXPECT_EQ(renderer->particleSystems[0].get(), first);
    EXPECT_EQ(renderer->particleSystems[1].get(), second);

    // The list owns the systems, so first and second must not be used after this call.
    renderer->ClearParticleSystems();
    EXPECT_TRUE(renderer->particleSystems.empty());

    // Shut-down destroys the systems that are left, while the context still exists.
    ASSERT_NE(renderer->CreateParticleSystem(nullptr, glm::vec3(0.0f)), nullptr);
    // TearDown later destroys this same renderer, so its destruction has to cope with a shutdown
    // already done.
    renderer->Shutdown();
    EXPECT_TRUE(renderer->particleSystems.empty());
}

}  // namespace

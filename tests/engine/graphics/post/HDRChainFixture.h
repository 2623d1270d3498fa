#pragma once
// A fixture for the post effects after the scene: a GL context, the game's shader programs, the
// screen quad, and an effect chain holding the first effect and an HDR effect (id 1) with the
// game's "HDR" program, as the renderer chains them. Needs an X display (xvfb-run -a).

#include <gtest/gtest.h>

#include "engine/graphics/post/EffectChain.h"
#include "engine/graphics/post/HDREffect.h"
#include "engine/graphics/post/ScreenQuad.h"
#include "engine/graphics/shaders/ProgramRegistry.h"
#include "engine/graphics/shaders/ShaderEffects.h"
#include "engine/graphics/shaders/ShaderSourceLibrary.h"
#include "tests/support/GLTestContext.h"

class HDRChainFixture : public testing::Test {
protected:
    // A derived SetUp calls this first and returns when IsSkipped() or HasFatalFailure().
    void SetUp() override {
        if (!gl.IsReady()) GTEST_SKIP() << "no GL context (run under xvfb-run -a)";
        ASSERT_TRUE(LoadShaderEffects(sources, programs));
        CreateScreenQuad();
        chain.CreateFirstEffect(programs.Get("PostRender"));
        EffectDesc desc;
        desc.programs = {programs.Get("HDR")};
        hdr = dynamic_cast<HDREffect*>(chain.AddEffect("HDREffect", desc));
        ASSERT_NE(hdr, nullptr);
    }
    void TearDown() override {
        if (gl.IsReady()) DestroyScreenQuad();
    }

    GLTestContext gl;
    ShaderSourceLibrary sources;
    ProgramRegistry programs;
    EffectChain chain;
    HDREffect* hdr = nullptr;
};

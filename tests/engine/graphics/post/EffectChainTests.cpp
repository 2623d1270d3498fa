/*
 * Checks how an effect chain passes textures from one effect to the next by name, using fake
 * effects that draw nothing. A frame empties the published names, publishes the scene's outputs
 * and runs the effects in order. Each fake logs the texture it was given as "Last" in a global
 * list, and the tests compare that log and the resolved names with the effects' own targets.
 * Factories have to be registered before effects can be added by name.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/graphics/context/GLStateCache.h"
#include "engine/graphics/post/ArithmeticEffect.h"
#include "engine/graphics/post/EffectChain.h"
#include "tests/support/GLTestContext.h"

namespace {

struct BindRecord {
    int32_t id;
    GLuint lastTexture;  // what "Last" bound on unit 0
};
// Global because the fakes are built by plain functions that get only a description and so cannot
// reach the fixture. Entries stand in running order.
std::vector<BindRecord> g_Binds;

// The query answers for the active texture unit only, so the caller has to select the unit first.
GLuint GetBoundTexture() {
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    return static_cast<GLuint>(bound);
}

// A stand-in effect: publishes "Albedo" + id and records which texture "Last" gave it.
class FakeEffect : public EffectRender {
public:
    explicit FakeEffect(const EffectDesc& desc) : EffectRender(desc) { AddAlbedoOutput(); }
    void BindInputs(EffectChain& chain) override {
        // The base class binds "Last", so the record must come after it; taken earlier it would
        // log a leftover binding.
        EffectRender::BindInputs(chain);
        g_Binds.push_back({id, GetBoundTexture()});
    }
    // The tests compare texture names and not pixels, so nothing has to be drawn.
    void Render() override {}
};

OwnedObject<EffectRender> CreateFakeEffect(const EffectDesc& desc) {
    return MakeObject<FakeEffect>(desc);
}

OwnedObject<EffectRender> CreateArithmeticEffect(const EffectDesc& desc) {
    return MakeObject<ArithmeticEffect>(desc);
}

// The unit stays active afterwards, so later calls that bind or query a texture act on it too.
GLuint GetBoundTextureOnUnit(int unit) {
    SetCachedActiveTexture(unit);
    return GetBoundTexture();
}

class EffectChainTest : public testing::Test {
protected:
    void SetUp() override {
        if (!gl.IsReady()) GTEST_SKIP() << "no GL context (run under xvfb-run -a)";
        // The list outlives a single test, so without this an earlier test's records would shift
        // the indices.
        g_Binds.clear();
        chain.RegisterFactory("Fake", CreateFakeEffect);
        chain.RegisterFactory("Arithmetic", CreateArithmeticEffect);
        // No program is needed because the scene is never drawn here.
        chain.CreateFirstEffect(nullptr);
    }
    // The names are emptied before the scene publishes its own. The first entry of a name wins, so
    // a stale "Albedo" would otherwise hide the new one.
    void RunFrame() {
        chain.ClearOutputs();
        chain.RegisterFirstOutputs();
        chain.Run();
    }
    // Goes through the binding path, which falls back to "Last" for an unknown name, whereas
    // FindOutputTexture returns 0 for it.
    GLuint BindAndRead(const char* name) {
        chain.BindInputTexture(name);
        return GetBoundTexture();
    }

    GLTestContext gl;
    EffectChain chain;
};

TEST_F(EffectChainTest, OutputNamesResolveToTheirEffectsTargets) {
    EffectRender* hdr = chain.AddEffect("Fake", EffectDesc{});
    EffectRender* bloom = chain.AddEffect("Fake", EffectDesc{});
    ASSERT_NE(hdr, nullptr);
    ASSERT_NE(bloom, nullptr);
    // Added effects count from 1 because the first effect holds id 0.
    EXPECT_EQ(hdr->id, 1);
    EXPECT_EQ(bloom->id, 2);
    EXPECT_EQ(hdr->chain, &chain);
    RunFrame();

    const FrameBuffer& scene = chain.GetFirstEffect()->target;
    const GLuint hdrColour = hdr->target.GetColourTexture(0);
    const GLuint bloomColour = bloom->target.GetColourTexture(0);
    EXPECT_EQ(chain.FindOutputTexture("Albedo"), scene.GetColourTexture(0));
    EXPECT_EQ(chain.FindOutputTexture("Normal"), scene.GetColourTexture(1));
    EXPECT_EQ(chain.FindOutputTexture("Emissive"), scene.GetColourTexture(2));
    EXPECT_EQ(chain.FindOutputTexture("Depth"), scene.GetDepthTexture());
    EXPECT_EQ(chain.FindOutputTexture("Albedo1"), hdrColour);
    EXPECT_EQ(chain.FindOutputTexture("Albedo2"), bloomColour);
    EXPECT_EQ(chain.FindOutputTexture("Last"), 0u) << "\"Last\" is never published";

    // Each effect read the previous result as "Last"; afterwards "Last" is the final result.
    ASSERT_EQ(g_Binds.size(), 2u);
    EXPECT_EQ(g_Binds[0].lastTexture, scene.GetColourTexture(0));
    EXPECT_EQ(g_Binds[1].lastTexture, hdrColour);
    EXPECT_EQ(chain.GetCurrentEffect(), bloom);
    EXPECT_EQ(BindAndRead("Last"), bloomColour);
    EXPECT_EQ(BindAndRead("Albedo7"), bloomColour) << "an unpublished name means \"Last\"";
    EXPECT_EQ(BindAndRead("Depth"), scene.GetDepthTexture());
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(EffectChainTest, EmptyListShowsTheScenesAlbedo) {
    RunFrame();
    // With nothing to run the chain stays at the first effect, and "Last" follows the current
    // effect.
    EXPECT_EQ(chain.GetCurrentEffect(), chain.GetFirstEffect());
    EXPECT_EQ(BindAndRead("Last"), chain.GetFirstEffect()->target.GetColourTexture(0));
}

TEST_F(EffectChainTest, FirstPublishedEntryOfANameWinsAndTheMapEmptiesEachFrame) {
    EffectRender* effect = chain.AddEffect("Fake", EffectDesc{});
    // Attachment 1 is the fake's own colour target, so a wrong winner would show up as a different
    // texture.
    effect->outputs.push_back({"Albedo", 1});  // the scene published "Albedo" first
    RunFrame();
    EXPECT_EQ(chain.FindOutputTexture("Albedo"), chain.GetFirstEffect()->target.GetColourTexture(0));

    chain.ClearOutputs();
    EXPECT_EQ(chain.FindOutputTexture("Albedo1"), 0u);
    EXPECT_EQ(chain.FindOutputTexture("Albedo"), 0u);
}

TEST_F(EffectChainTest, UnknownNameCreatesNothingButAdvancesTheCount) {
    EXPECT_EQ(chain.CreateByName("NoSuchEffect", EffectDesc{}), nullptr);
    EXPECT_EQ(chain.AddEffect("NoSuchEffect", EffectDesc{}), nullptr);
    EXPECT_TRUE(chain.GetEffects().empty());
    EffectRender* next = chain.AddEffect("Fake", EffectDesc{});
    ASSERT_NE(next, nullptr);
    // The failed AddEffect used up number 1 while CreateByName took none, so this effect becomes
    // 2. Output names carry the id and shift with it.
    EXPECT_EQ(next->id, 2);
    EXPECT_EQ(next->outputs.at(0).name, "Albedo2");
}

TEST_F(EffectChainTest, ClearDeletesEveryTargetAndNumbersFromOneAgain) {
    chain.AddEffect("Fake", EffectDesc{});
    RunFrame();
    const FrameBuffer& scene = chain.GetFirstEffect()->target;
    // The texture names are copied out now because Clear destroys the effects, after which the
    // scene reference must not be used.
    const GLuint textures[] = {scene.GetColourTexture(0), scene.GetColourTexture(1), scene.GetColourTexture(2),
                               scene.GetDepthTexture(), chain.GetEffects()[0]->target.GetColourTexture(0)};

    chain.Clear();
    for (GLuint texture : textures) EXPECT_FALSE(glIsTexture(texture)) << texture;
    EXPECT_EQ(chain.GetFirstEffect(), nullptr);
    EXPECT_EQ(chain.GetCurrentEffect(), nullptr);
    EXPECT_EQ(chain.GetCount(), 0);
    EXPECT_EQ(chain.FindOutputTexture("Albedo"), 0u);

    // Clear removes the first effect as well, so it has to be created again. The factories
    // survive, which is why "Fake" still works below.
    chain.CreateFirstEffect(nullptr);
    EXPECT_EQ(chain.AddEffect("Fake", EffectDesc{})->id, 1);
}

TEST_F(EffectChainTest, ArithmeticEffectBindsLastAndAnEarlierResult) {
    // Offset 0 asks for its own output, not yet published when it binds: "Last" on both units.
    EffectRender* own = chain.AddEffect("Arithmetic", EffectDesc{});
    RunFrame();
    const GLuint scene = chain.GetFirstEffect()->target.GetColourTexture(0);
    EXPECT_EQ(GetBoundTextureOnUnit(0), scene);
    EXPECT_EQ(GetBoundTextureOnUnit(1), scene);
    EXPECT_EQ(own->outputs.at(0).name, "Albedo1");

    // Offset 2 at id 4 reads "Albedo2" on unit 1 and the previous result (id 3) on unit 0.
    EffectRender* second = chain.AddEffect("Fake", EffectDesc{});
    EffectRender* third = chain.AddEffect("Fake", EffectDesc{});
    // The unchecked cast holds because the "Arithmetic" factory makes nothing but this type.
    auto* combine = static_cast<ArithmeticEffect*>(chain.AddEffect("Arithmetic", EffectDesc{}));
    // The offset is set after the effect was added and still counts, as the name is worked out
    // when the inputs are bound: 4 - 2 gives "Albedo2".
    combine->offset = 2;
    RunFrame();
    EXPECT_EQ(GetBoundTextureOnUnit(0), third->target.GetColourTexture(0));
    EXPECT_EQ(GetBoundTextureOnUnit(1), second->target.GetColourTexture(0));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(EffectChainTest, FirstEffectHasTheSceneTargetsAndNoPrograms) {
    const FirstEffect* first = chain.GetFirstEffect();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->id, 0);
    EXPECT_EQ(first->width, 1280);
    EXPECT_EQ(first->height, 720);
    EXPECT_TRUE(first->programs.empty());
    // Unlike effects made with AddEffect, the first effect gets no pointer back to its chain.
    EXPECT_EQ(first->chain, nullptr);
    EXPECT_EQ(first->target.GetDesc().colourCount, 3);
    EXPECT_EQ(first->target.GetClearMask(),
              static_cast<GLbitfield>(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT));
    // Stops the test here if the count is wrong, since the loop indexes four entries.
    ASSERT_EQ(first->outputs.size(), 4u);
    const char* const names[] = {"Albedo", "Depth", "Normal", "Emissive"};
    // Attachment 0 means the depth texture and k + 1 means colour target k, so "Emissive" with 3
    // is colour target 2.
    const int32_t attachments[] = {1, 0, 2, 3};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(first->outputs[i].name, names[i]);
        EXPECT_EQ(first->outputs[i].attachment, attachments[i]);
    }
}

}  // namespace

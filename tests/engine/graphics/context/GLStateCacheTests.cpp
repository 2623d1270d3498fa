/*
 * Checks that the cached setters reach GL only when a value changes. A table of counting functions
 * takes the place of the real GL calls, and the fixture resets the cache, the counters and the
 * forwarding switch before each test. Two tests need no GL context and look at the counts alone.
 * The third creates one, then turns forwarding on so that the result can be read back from GL.
 */
#include "engine/graphics/context/GLStateCache.h"

#include "tests/support/GLTestContext.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Counts every GL call the cache makes; forwards to GL only when a context is there.
struct CallCounts {
    int activeTexture = 0, viewport = 0, enable = 0, disable = 0, blendFunc = 0;
    int clearDepth = 0, clearColor = 0, frontFace = 0, cullFace = 0;
    // The sum over all the counters exposes a setter that also makes some other call than the
    // expected one.
    int Total() const {
        return activeTexture + viewport + enable + disable + blendFunc + clearDepth + clearColor + frontFace +
               cullFace;
    }
};
// Global because the table holds plain function pointers: only lambdas without captures convert to
// those, so they cannot carry their own counters.
CallCounts g_Counts;
bool g_Forward = false;

const GLStateCalls& Real() { return GetRealGLStateCalls(); }

// The entries are matched to the table's members by position. Several take a single GLenum, so two
// of them swapped would still compile but count and forward the wrong call.
const GLStateCalls kCountingCalls = {
    [](GLenum t) { ++g_Counts.activeTexture; if (g_Forward) Real().activeTexture(t); },
    [](GLint x, GLint y, GLsizei w, GLsizei h) { ++g_Counts.viewport; if (g_Forward) Real().viewport(x, y, w, h); },
    [](GLenum c) { ++g_Counts.enable; if (g_Forward) Real().enable(c); },
    [](GLenum c) { ++g_Counts.disable; if (g_Forward) Real().disable(c); },
    [](GLenum s, GLenum d) { ++g_Counts.blendFunc; if (g_Forward) Real().blendFunc(s, d); },
    [](GLdouble d) { ++g_Counts.clearDepth; if (g_Forward) Real().clearDepth(d); },
    [](GLfloat r, GLfloat g, GLfloat b, GLfloat a) { ++g_Counts.clearColor; if (g_Forward) Real().clearColor(r, g, b, a); },
    [](GLenum m) { ++g_Counts.frontFace; if (g_Forward) Real().frontFace(m); },
    [](GLenum m) { ++g_Counts.cullFace; if (g_Forward) Real().cullFace(m); },
};

class GLStateCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The cache is global and outlives a test; values left by the previous one would make a
        // first set look like a repeat.
        g_GLStateCache = GLStateCache();
        g_Counts = CallCounts();
        g_Forward = false;
        InstallGLStateCalls(&kCountingCalls);
    }
    // Takes the counting table out again, so that it does not stay installed for tests that run
    // later in this process.
    void TearDown() override { InstallGLStateCalls(nullptr); }
};

// Each setter: the first value reaches GL, the same value again does not, a new one does.
TEST_F(GLStateCacheTest, EverySetterCallsGLOnlyOnChange) {
    struct SetterCase {
        const char* name;
        void (*setFirst)();
        void (*setSecond)();
        // The counter that the first set must move. For the switches this is enable; their second
        // set calls disable and shows only in the total.
        int* count;
    };
    // Some second values differ in a single component: the viewport in its width, the clear colour
    // in its alpha, the blend factors in the source. A cache that compared only part of the value
    // would miss the change.
    const SetterCase cases[] = {
        {"viewport", [] { SetCachedViewport(0, 0, 1280, 720); }, [] { SetCachedViewport(0, 0, 640, 720); }, &g_Counts.viewport},
        {"clear colour", [] { SetCachedClearColor(0.1f, 0.2f, 0.3f, 1.0f); }, [] { SetCachedClearColor(0.1f, 0.2f, 0.3f, 0.5f); }, &g_Counts.clearColor},
        {"texture unit", [] { SetCachedActiveTexture(3); }, [] { SetCachedActiveTexture(0); }, &g_Counts.activeTexture},
        {"blend factors", [] { SetCachedBlendFunc(GL_ONE, GL_ONE); }, [] { SetCachedBlendFunc(GL_SRC_ALPHA, GL_ONE); }, &g_Counts.blendFunc},
        {"clear depth", [] { SetCachedClearDepth(1.0); }, [] { SetCachedClearDepth(0.5); }, &g_Counts.clearDepth},
        {"front face", [] { SetCachedFrontFace(GL_CCW); }, [] { SetCachedFrontFace(GL_CW); }, &g_Counts.frontFace},
        {"cull mode", [] { SetCachedCullMode(GL_BACK); }, [] { SetCachedCullMode(GL_FRONT); }, &g_Counts.cullFace},
        {"blend switch", [] { SetCachedBlend(true); }, [] { SetCachedBlend(false); }, &g_Counts.enable},
        {"depth switch", [] { SetCachedDepthTest(true); }, [] { SetCachedDepthTest(false); }, &g_Counts.enable},
        {"stencil switch", [] { SetCachedStencilTest(true); }, [] { SetCachedStencilTest(false); }, &g_Counts.enable},
        {"cull switch", [] { SetCachedCullFace(true); }, [] { SetCachedCullFace(false); }, &g_Counts.enable},
    };
    for (const SetterCase& setter : cases) {
        SCOPED_TRACE(setter.name);
        // SetUp runs once for the whole table, so each case starts afresh here; otherwise the
        // total would carry over, reaching 3 instead of 1 in the second case. The count pointers
        // stay valid, as g_Counts is assigned in place.
        g_GLStateCache = GLStateCache();
        g_Counts = CallCounts();
        setter.setFirst();
        setter.setFirst();
        EXPECT_EQ(*setter.count, 1);
        EXPECT_EQ(g_Counts.Total(), 1);
        setter.setSecond();
        setter.setSecond();
        EXPECT_EQ(g_Counts.Total(), 2);
    }
}

TEST_F(GLStateCacheTest, SwitchesUseEnableAndDisable) {
    SetCachedBlend(true);
    SetCachedBlend(false);
    SetCachedBlend(false);
    EXPECT_EQ(g_Counts.enable, 1);
    EXPECT_EQ(g_Counts.disable, 1);
}

TEST_F(GLStateCacheTest, AfterContextCreationOnlyTheFirstViewportAndUnitReachGL) {
    GLTestContext context;
    ASSERT_TRUE(context.IsReady());
    // Drops whatever was counted while the context was being created.
    g_Counts = CallCounts();
    g_Forward = true;

    // Create left the clear colour at (0, 0, 0, 0).
    SetCachedClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_EQ(g_Counts.clearColor, 0);
    // The viewport cache starts at zero and the unit holds GL's enum, so both first sets reach GL.
    SetCachedViewport(0, 0, 64, 64);
    SetCachedViewport(0, 0, 64, 64);
    EXPECT_EQ(g_Counts.viewport, 1);
    SetCachedActiveTexture(0);
    SetCachedActiveTexture(0);
    EXPECT_EQ(g_Counts.activeTexture, 1);
    // The defaults Create set are already cached.
    SetCachedDepthTest(true);
    SetCachedCullFace(true);
    SetCachedCullMode(GL_BACK);
    SetCachedFrontFace(GL_CCW);
    SetCachedClearDepth(1.0);
    // One viewport call and one texture unit call; the five defaults set again add none.
    EXPECT_EQ(g_Counts.Total(), 2);

    SetCachedActiveTexture(2);
    GLint unit = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &unit);
    // The setter takes a unit index, while GL reports the enum: index 2 reads back as GL_TEXTURE2.
    EXPECT_EQ(unit, static_cast<GLint>(GL_TEXTURE2));
}

}  // namespace

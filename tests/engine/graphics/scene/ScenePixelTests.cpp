// Whole frames of small scenes, read back from the scene target's half-float colour (before
// tone mapping): shadows, x-ray silhouettes, blending, point lights and laser-beam brightness.
// Needs an X display (xvfb-run -a).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/graphics/Renderer.h"
#include "engine/graphics/assets/formats/ModelFormat.h"
#include "engine/graphics/context/GLStateCache.h"
#include "tests/support/SceneTargetTest.h"

namespace {

// Two triangles p, p+a, p+a+b and p, p+a+b, p+b; they face along a x b. Vertices weigh 1 on joint 0.
void AppendQuad(ModelFileData& data, const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 normal = glm::normalize(glm::cross(a, b));
    const glm::vec3 corners[4] = {p, p + a, p + a + b, p + b};
    const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Taken before the corners are added, so that several quads can share one vertex list: the
    // second quad's indices start at 4.
    const uint32_t first = static_cast<uint32_t>(data.vertices.size());
    for (int i = 0; i < 4; ++i) {
        ModelVertex vertex;
        vertex.position = corners[i];
        vertex.normal = normal;
        vertex.texCoord = uvs[i];
        vertex.bones.weights[0] = 1.0f;
        data.vertices.push_back(vertex);
    }
    // Both triangles run counter-clockwise when seen from the side the normal points to, so the
    // winding and the normal agree on the front.
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) data.indices.push_back(first + i);
}

// A quad in the plane z = z from (x0, y0) to (x1, y1), facing +z.
ModelFileData QuadXY(float x0, float y0, float x1, float y1, float z) {
    ModelFileData data;
    // x1 must be greater than x0 and y1 greater than y0: reversing just one of them turns the quad
    // to face -z.
    AppendQuad(data, glm::vec3(x0, y0, z), glm::vec3(x1 - x0, 0, 0), glm::vec3(0, y1 - y0, 0));
    return data;
}

// An axis-aligned box with outward faces.
ModelFileData Box(const glm::vec3& centre, float half) {
    ModelFileData data;
    const float s = 2.0f * half;
    const glm::vec3 x(s, 0, 0), y(0, s, 0), z(0, 0, s);
    // The corner with the smallest coordinates. Opposite faces use the same two edges in swapped
    // order, which reverses the cross product: y x z gives +x and z x y gives -x.
    const glm::vec3 low = centre - glm::vec3(half);
    AppendQuad(data, low + x, y, z);  // +x
    AppendQuad(data, low, z, y);      // -x
    AppendQuad(data, low + y, z, x);  // +y
    AppendQuad(data, low, x, z);      // -y
    AppendQuad(data, low + z, x, y);  // +z
    AppendQuad(data, low, y, x);      // -z
    return data;
}

// A test builds templates with AddKind, places instances with Add, calls DrawFrame and then looks
// up colours by world position with At. The textures made in SetUp are shared by all its
// templates, so the instance colours and the lights decide what is seen.
class ScenePixelTest : public SceneTargetTest {
protected:
    ScenePixelTest() : SceneTargetTest("Scene test") {}
    void SetUp() override {
        SceneTargetTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function only, so it has
        // to be checked here before the renderer is used.
        if (IsSkipped() || HasFatalFailure()) return;
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        folder = std::filesystem::path(testing::TempDir()) / ("scene-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        white = AddTexture(renderer.assets.textures, glm::u8vec4(255), kColourTextureUnit);
        black = AddTexture(renderer.assets.emissiveTextures, glm::u8vec4(0, 0, 0, 255), kEmissiveTextureUnit);
    }
    void TearDown() override {
        SceneTargetTest::TearDown();
        std::filesystem::remove_all(folder);
    }

    // A 1 x 1 texture record of one colour, appended to the list; returns its index.
    int32_t AddTexture(OwnedList<Texture>& list, const glm::u8vec4& colour, int32_t unit) {
        const int32_t index = NewTexture(list);
        Texture& texture = *list[index];
        // glBindTexture acts on the active unit, so the unit has to be chosen before the binding.
        SetCachedActiveTexture(unit);
        glGenTextures(1, &texture.name);
        glBindTexture(GL_TEXTURE_2D, texture.name);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &colour[0]);
        // GL's default minifying filter reads mipmaps. With only level 0 given, the texture would
        // be incomplete and sample as black.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        texture.loaded = 1;
        texture.unit = unit;
        return index;
    }

    // A template drawing `data` with the white texture; animated (one identity joint) on request.
    int32_t AddKind(const ModelFileData& data, bool animated = false) {
        // The counter gives each template its own file, so a later model never replaces an earlier
        // one.
        const std::string file = (folder / ("model" + std::to_string(modelCount++) + ".vmsh")).string();
        {
            // The inner block closes the stream, which puts the whole file on disk before
            // LoadModel opens it.
            std::ofstream out(file, std::ios::binary);
            std::string error;
            EXPECT_TRUE(WriteModelFile(out, data, error)) << error;
        }
        const int32_t kind = renderer.AddObjectTemplate();
        ObjectTemplate& t = *renderer.assets.objectTemplates[kind];
        t.model = renderer.LoadModel(file);
        t.texture = white;
        t.emissive = black;
        if (animated) {
            // Having a skeleton is what makes the instances animated; the joint is left at its
            // default.
            t.skeleton = NewSkeleton(renderer.assets.skeletons);
            renderer.assets.skeletons[t.skeleton]->joints.resize(1);
        }
        return kind;
    }
    RenderInstance& Add(int32_t kind) { return *renderer.CreateRenderInstance(kind, nullptr); }

    // Draws one frame and keeps the scene target's colour.
    void DrawFrame() {
        ASSERT_TRUE(renderer.RenderFrame());
        // At reads from this copy, so after a second DrawFrame it gives the colours of the newer
        // frame.
        ReadScene();
    }

    std::filesystem::path folder;
    int modelCount = 0;
    int32_t white = 0;
    int32_t black = 0;
};

void ExpectColour(const glm::vec4& actual, const glm::vec3& expected, const char* what) {
    // Alpha is not compared. The colours are those before tone mapping, so expected values can be
    // written as plain light sums.
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(actual[c], expected[c], 0.02f) << what << " channel " << c;
}

TEST_F(ScenePixelTest, CubeCastsItsShadowOnTheFloorUnderALightStraightDown) {
    camera = LookFrom(glm::vec3(0, 150, 150), glm::vec3(0));
    // Straight down, so the shadow has the cube's own outline in x and z.
    renderer.directionalLight->direction = glm::vec3(0, -1, 0);
    renderer.directionalLight->ambientIntensity = 0.2f;
    renderer.directionalLight->ambientColor = glm::vec4(1.0f);
    // The columns send x to x, y to -z and z to y. The quad, built facing +z, becomes a floor at
    // height 0 facing up.
    Add(AddKind(QuadXY(-100, -100, 100, 100, 0))).world =
        glm::mat4(glm::vec4(1, 0, 0, 0), glm::vec4(0, 0, -1, 0), glm::vec4(0, 1, 0, 0), glm::vec4(0, 0, 0, 1));
    // The box spans -10 to 10 in x and z and 10 to 30 in y, so it hovers over the floor and leaves
    // a view beneath it.
    Add(AddKind(Box(glm::vec3(0, 20, 0), 10)));
    DrawFrame();

    // z = 5 is in the shadow and still visible: the line to the camera climbs to only about 5.2 by
    // the time it leaves the cube's footprint at z = 10, below the underside at 10. From z = 0 it
    // would reach height 10 at z = 9.7 and hit the cube.
    const glm::vec4 shadowed = At(glm::vec3(0, 0, 5));
    const glm::vec4 lit = At(glm::vec3(40, 0, 5));
    EXPECT_GT(lit.r, 0.9f);
    EXPECT_NEAR(shadowed.r, 0.2f, 0.05f) << "only the ambient light under the cube";
}

TEST_F(ScenePixelTest, AnimatedObjectBehindAWallShowsItsSilhouetteAndInTheOpenIsLit) {
    camera = LookFrom(glm::vec3(0, 0, 100), glm::vec3(0));
    RenderInstance& wall = Add(AddKind(QuadXY(-30, -20, 0, 20, 0)));
    wall.colour = glm::vec4(1, 0, 0, 1);
    // Without lighting the wall shows its plain colour, so an exact value can be expected.
    wall.isLightReceiver = 0;
    const int32_t player = AddKind(QuadXY(-5, -5, 5, 5, 0), true);
    RenderInstance& hidden = Add(player);
    RenderInstance& open = Add(player);
    // Both get the same silhouette colour, so only being hidden can make the two look different.
    for (RenderInstance* instance : {&hidden, &open}) instance->silhouetteColour = glm::vec4(0, 1, 0, 1);
    // From the eye at z = 100 the hidden quad, x from -20 to -10, appears on the wall's plane at
    // about -16.7 to -8.3, well within the wall. The open one appears at 8.3 to 16.7, past the
    // wall's edge at 0.
    hidden.world[3] = glm::vec4(-15, 0, -20, 1);
    open.world[3] = glm::vec4(15, 0, -20, 1);
    DrawFrame();

    ExpectColour(At(glm::vec3(-15, 0, -20)), glm::vec3(0, 1, 0), "behind the wall");
    ExpectColour(At(glm::vec3(-25, 10, 0)), glm::vec3(1, 0, 0), "the wall beside it");
    const glm::vec4 lit = At(glm::vec3(15, 0, -20));
    EXPECT_GT(lit.r, 0.2f) << "in the open: lit, not the silhouette colour";
    // Equal red and green rule out the green silhouette: white light on a white surface gives
    // equal channels.
    EXPECT_NEAR(lit.r, lit.g, 0.05f);
}

TEST_F(ScenePixelTest, HalfTransparentInstanceShowsTheFloorAtHalfStrength) {
    camera = LookFrom(glm::vec3(0, 0, 100), glm::vec3(0));
    RenderInstance& floor = Add(AddKind(QuadXY(-100, -100, 100, 100, -50)));
    floor.colour = glm::vec4(1, 0, 0, 1);
    floor.isLightReceiver = 0;
    RenderInstance& glass = Add(AddKind(QuadXY(-10, -10, 10, 10, 0)));
    glass.colour = glm::vec4(0, 0, 1, 0.5f);
    glass.isLightReceiver = 0;
    glass.blended = 1;
    DrawFrame();

    // Alpha 0.5 takes half of the glass's blue and half of the red behind it.
    ExpectColour(At(glm::vec3(0, 0, 0)), glm::vec3(0.5f, 0, 0.5f), "through the glass");
    // Seen from the eye, this floor point crosses the glass's plane at x = 30 x 100 / 150 = 20,
    // outside the glass, which ends at 10.
    ExpectColour(At(glm::vec3(30, 0, -50)), glm::vec3(1, 0, 0), "beside the glass");
}

TEST_F(ScenePixelTest, BlendedObjectPartlyBehindAWallShowsItsSilhouetteThere) {
    camera = LookFrom(glm::vec3(0, 0, 100), glm::vec3(0));
    RenderInstance& wall = Add(AddKind(QuadXY(-30, -20, 0, 20, 0)));
    wall.colour = glm::vec4(1, 0, 0, 1);
    wall.isLightReceiver = 0;
    // The wall ends at x = 0, so the left half of the glass is hidden and the right half is in
    // view, and one frame shows both cases.
    RenderInstance& glass = Add(AddKind(QuadXY(-10, -10, 10, 10, -20)));
    glass.colour = glm::vec4(0, 0, 1, 0.5f);
    glass.silhouetteColour = glm::vec4(0, 1, 0, 1);
    glass.isLightReceiver = 0;
    glass.blended = 1;
    DrawFrame();

    // Hidden: the silhouette colour with the glass's own alpha over the wall; visible: the glass
    // itself over the cleared (black) target.
    ExpectColour(At(glm::vec3(-5, 0, -20)), glm::vec3(0.5f, 0.5f, 0), "behind the wall");
    ExpectColour(At(glm::vec3(5, 0, -20)), glm::vec3(0, 0, 0.5f), "in the open");

    // Without its silhouette flag the hidden part does not show.
    glass.silhouette = 0;
    // The same scene again with one flag changed; the wall must now show its full red, with no
    // trace of the glass.
    DrawFrame();
    ExpectColour(At(glm::vec3(-5, 0, -20)), glm::vec3(1, 0, 0), "behind the wall, no silhouette");
}

TEST_F(ScenePixelTest, RemovedPointLightStopsShining) {
    camera = LookFrom(glm::vec3(0, 0, 100), glm::vec3(0));
    // Turns off the directional light's diffuse part, so that brightness on the quad comes from
    // the lamp.
    renderer.directionalLight->diffuseIntensity = 0.0f;
    Add(AddKind(QuadXY(-50, -50, 50, 50, 0))).castShadow = 0;
    PointLight lamp;
    lamp.position = glm::vec3(0, 0, 10);
    lamp.diffuseIntensity = 1.0f;
    lamp.diffuseColor = glm::vec4(1.0f);
    // With only the constant term, the attenuation is 1 at every distance, and the lamp being 10
    // units away does not dim it.
    lamp.attenuationConstant = 1.0f;
    lamp.attenuationLinear = 0.0f;
    lamp.attenuationExponent = 0.0f;
    // The list holds the address of a local variable. The clear below therefore both switches the
    // lamp off and removes the pointer before the lamp goes out of scope.
    renderer.pointLights.push_back(&lamp);
    DrawFrame();
    EXPECT_GT(At(glm::vec3(0)).r, 0.5f) << "lit by the lamp";

    renderer.pointLights.clear();
    DrawFrame();
    EXPECT_LT(At(glm::vec3(0)).r, 0.01f) << "the lamp is gone";
}

TEST_F(ScenePixelTest, BeamIsBrighterThanWhiteAndThePassesLeaveTheirState) {
    camera = LookFrom(glm::vec3(0, 0, 100), glm::vec3(0));
    UseWhiteBeamTexture();

    // The beam runs through the origin, where the colour is read. AddBeam multiplies by ten, so
    // red 1.0 and green 0.5 are expected as 10 and 5, values that a target limited to 1 could not
    // hold.
    renderer.laserBeams.AddBeam(glm::vec3(-20, 0, 0), glm::vec3(20, 0, 0), glm::vec4(1.0f, 0.5f, 0.0f, 1.0f), 4.0f);
    DrawFrame();
    const glm::vec4 beam = At(glm::vec3(0));
    EXPECT_NEAR(beam.r, 10.0f, 0.05f);
    EXPECT_NEAR(beam.g, 5.0f, 0.05f);
    EXPECT_TRUE(renderer.laserBeams.beams.empty()) << "a beam shows for one frame";

    // Each pass leaves depth testing on and stencil testing and blending off, in GL as in the cache.
    struct Pass {
        const char* name;
        // A pointer to a member function lets the loop run one pass by itself, so a state left
        // wrong is traced to the pass that left it.
        void (Renderer::*run)();
    };
    for (const Pass& pass : {Pass{"opaque", &Renderer::RenderOpaquePass}, Pass{"particles", &Renderer::RenderParticles},
                             Pass{"blended", &Renderer::RenderBlendedPass}}) {
        // Queued anew for every pass, since a beam does not outlast its frame and a pass with
        // nothing to draw would prove little.
        renderer.laserBeams.AddBeam(glm::vec3(-20, 0, 0), glm::vec3(20, 0, 0), glm::vec4(1.0f), 4.0f);
        (renderer.*pass.run)();
        EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST)) << pass.name;
        EXPECT_FALSE(glIsEnabled(GL_STENCIL_TEST)) << pass.name;
        EXPECT_FALSE(glIsEnabled(GL_BLEND)) << pass.name;
        // GL was asked directly above, because the cache and GL could disagree; later passes rely
        // on both.
        EXPECT_EQ(g_GLStateCache.depthTestEnabled, 1) << pass.name;
        EXPECT_EQ(g_GLStateCache.stencilTestEnabled, 0) << pass.name;
        EXPECT_EQ(g_GLStateCache.blendEnabled, 0) << pass.name;
        // The write mask also governs clearing: left off, glClear would not clear the depth buffer
        // for the next frame.
        GLboolean depthWrites = GL_FALSE;
        glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
        EXPECT_TRUE(depthWrites) << pass.name;
    }
}

}  // namespace

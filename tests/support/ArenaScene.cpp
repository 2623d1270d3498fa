/*
 * Fills a started renderer with a repeatable arena scene and takes the camera and lights out
 * again. Build first registers one template per kind of object, then creates instances that refer
 * to those templates by index, then adds lights, bloom settings and the camera. Positions, colours
 * and animation times come from loop indices alone, so the same options give the same scene. The
 * renderer keeps pointers to the scene's camera and lights, so the scene has to stay in place
 * until Leave.
 */
#include "tests/support/ArenaScene.h"

#include <cmath>

#include "engine/graphics/Renderer.h"

namespace {

// Returns the template's index, which is what CreateRenderInstance takes.
int32_t AddKind(Renderer& renderer, const char* model, const char* texture, const char* emissive) {
    const int32_t kind = renderer.AddObjectTemplate();
    ObjectTemplate& t = *renderer.assets.objectTemplates[kind];
    t.model = renderer.LoadModel(model);
    t.texture = renderer.LoadTexture(texture);
    t.emissive = renderer.LoadEmissiveTexture(emissive);
    return kind;
}

// The renderer gets pointers into `lights`, not copies. A count above kArenaMaxPointLights is cut
// to that limit.
void AddLights(Renderer& renderer, std::array<PointLight, kArenaMaxPointLights>& lights, int32_t count) {
    const glm::vec4 colours[kArenaMaxPointLights] = {
        {1.0f, 0.3f, 0.2f, 1.0f}, {0.2f, 1.0f, 0.3f, 1.0f}, {0.3f, 0.4f, 1.0f, 1.0f},
        {1.0f, 1.0f, 0.3f, 1.0f}, {1.0f, 0.3f, 1.0f, 1.0f}};
    for (int32_t i = 0; i < count && i < kArenaMaxPointLights; ++i) {
        PointLight& light = lights[i];
        // The step is a fifth of a turn whatever the count, so adding lights does not move the
        // earlier ones. Light 1 is at 72 degrees, about (24.7, 12, 38.0).
        const float angle = static_cast<float>(i) * 6.2831853f / kArenaMaxPointLights;
        light.position = glm::vec3(std::cos(angle) * 80.0f, 12.0f, std::sin(angle) * 40.0f);
        light.diffuseColor = colours[i];
        light.diffuseIntensity = 3.0f;
        light.ambientIntensity = 0.0f;
        renderer.pointLights.push_back(&light);
    }
}

}  // namespace

// Builds right-handed axes with z pointing from the target back to the eye. The two points must
// differ and must not lie straight above each other, or a zero vector would be normalised.
Camera LookFrom(const glm::vec3& eye, const glm::vec3& target) {
    const glm::vec3 z = glm::normalize(eye - target);
    const glm::vec3 x = glm::normalize(glm::cross(glm::vec3(0, 1, 0), z));
    const glm::vec3 y = glm::cross(z, x);
    Camera camera;
    // The glm constructor takes columns: the three axes, then the negated eye, which is not
    // rotated into them.
    camera.transform = glm::mat4(glm::vec4(x, 0), glm::vec4(y, 0), glm::vec4(z, 0), glm::vec4(-eye, 1));
    return camera;
}

void ArenaScene::Build(Renderer& renderer, const ArenaSceneOptions& options) {
    const int32_t floor = AddKind(renderer, "Data/model/Arena/FactoryFloor.vmsh", "Data/texture/Arena/FactoryFloor.png",
                                  "Data/texture/BlackEmissive.tga");
    const char* props[] = {"Data/model/Arena/FactoryCrate.vmsh", "Data/model/Arena/FactoryBarrel.vmsh",
                           "Data/model/Arena/FactoryPillar.vmsh", "Data/model/Arena/FactoryMachine.vmsh"};
    int32_t propKinds[4];
    for (int i = 0; i < 4; ++i) {
        propKinds[i] = AddKind(renderer, props[i], "Data/texture/Arena/ArenaPalette.png",
                               "Data/texture/Arena/ArenaPaletteEmissive.png");
    }
    const int32_t character = AddKind(renderer, "Data/model/Characters/Ostra.vmsh",
                                      "Data/texture/Characters/OstraBlue.png",
                                      "Data/texture/Characters/OstraBlueEmissive.png");
    ObjectTemplate& characterKind = *renderer.assets.objectTemplates[character];
    characterKind.skeleton = renderer.LoadSkeleton("Data/model/Characters/Ostra.skel");
    // The template borrows the animation; the renderer's list goes on owning it.
    characterKind.animations.push_back(
        renderer.assets.animations[renderer.LoadAnimation("Data/model/Characters/Ostra_02_Move.anim")].get());

    // The floor counts as static object 0, which is why the props start at 1.
    renderer.CreateRenderInstance(floor, nullptr);
    for (int i = 1; i < options.staticCount; ++i) {
        RenderInstance* prop = renderer.CreateRenderInstance(propKinds[i % 4], nullptr);
        // Twenty props to a row, 15 apart and centred on x = 0: prop 21 stands at x = -127.5, z =
        // -52.5. The default 200 fill ten rows, from z = -67.5 to 67.5.
        const float x = static_cast<float>(i % 20) * 15.0f - 142.5f;
        const float z = static_cast<float>(i / 20) * 15.0f - 67.5f;
        prop->world[3] = glm::vec4(x, 0.0f, z, 1.0f);
        // With 200 static objects and 10 blended, props 190 to 199 become half transparent.
        if (i >= options.staticCount - options.blendedCount) {
            prop->blended = 1;
            prop->colour = glm::vec4(1.0f, 1.0f, 1.0f, 0.5f);
        }
    }
    for (int i = 0; i < options.animatedCount; ++i) {
        RenderInstance* player = renderer.CreateRenderInstance(character, nullptr);
        const float angle = static_cast<float>(i) * 6.2831853f / static_cast<float>(options.animatedCount);
        player->world[3] = glm::vec4(std::cos(angle) * 60.0f, 0.0f, std::sin(angle) * 60.0f, 1.0f);
        // Staggered start times put the characters at different points of the walk.
        player->animationTime = 0.05f * static_cast<float>(i);
    }
    AddLights(renderer, lights, options.pointLightCount);
    renderer.ApplyBloomSettings();
    camera = LookFrom(glm::vec3(0.0f, 220.0f, 200.0f), glm::vec3(0.0f));
    renderer.currentCamera = &camera;
}

// Empties the whole light list, not just this scene's entries. The templates and instances stay in
// the renderer.
void ArenaScene::Leave(Renderer& renderer) {
    renderer.pointLights.clear();
    renderer.currentCamera = renderer.defaultCamera;
}

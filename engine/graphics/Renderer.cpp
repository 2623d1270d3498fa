#include "engine/graphics/Renderer.h"

#include <IL/il.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/graphics/Screenshot.h"
#include "engine/graphics/context/GLContext.h"
#include "engine/graphics/context/GLStateCache.h"
#include "engine/graphics/particles/ParticleSystem.h"
#include "engine/graphics/post/BloomEffect.h"
#include "engine/graphics/post/ScreenQuad.h"
#include "engine/graphics/scene/ShadowMap.h"
#include "engine/graphics/shaders/AnimatedColorProgram.h"
#include "engine/graphics/shaders/AnimatedProgram.h"
#include "engine/graphics/shaders/BillboardProgram.h"
#include "engine/graphics/shaders/FontProgram.h"
#include "engine/graphics/shaders/LaserProgram.h"
#include "engine/graphics/shaders/ParticleUpdateProgram.h"
#include "engine/graphics/shaders/ProgramFactory.h"
#include "engine/graphics/shaders/ShaderEffects.h"
#include "engine/graphics/shaders/ShaderSource.h"
#include "engine/graphics/shaders/ShaderProgram.h"
#include "engine/graphics/shaders/BasicEffectProgram.h"
#include "engine/graphics/shaders/BlurProgram.h"
#include "engine/graphics/shaders/ShadowMapAnimatedProgram.h"
#include "engine/graphics/shaders/ShadowMapStaticProgram.h"
#include "engine/graphics/shaders/StaticColorProgram.h"
#include "engine/graphics/shaders/StaticProgram.h"
#include "engine/graphics/shaders/UIProgram.h"
#include "engine/memory/MemoryManager.h"
#include "host/HostWindow.h"
#include "host/TweakBar.h"

namespace {

constexpr int32_t kSceneWidth = 1280;   // every frame is drawn at this size and letterboxed
constexpr int32_t kSceneHeight = 720;
constexpr float kNearPlane = 1.0f;
constexpr float kFarPlane = 1000.0f;
constexpr ILint kMinimumDevILVersion = 178;
// The names of the lit programs' variants without the point-light loop (sources and programs).
constexpr const char* kStaticNoPointLights = "static.noPointLights";
constexpr const char* kAnimatedNoPointLights = "animated.noPointLights";

}  // namespace

Renderer::Renderer() = default;

Renderer::~Renderer() {
    Shutdown();
}

bool Renderer::Init(host::HostWindow* hostWindow, int32_t width, int32_t height) {
    // 1. The window and its client size; the arguments are the provisional viewport size.
    window = hostWindow;
    host::GetClientSize(window, &clientWidth, &clientHeight);
    viewport.width = width;
    viewport.height = height;

    // 2. The GL context (near 1, far 1000). Nothing can be drawn without one.
    context = MakeObject<GLContext>();
    context->window = window;
    context->Create(kFarPlane, kNearPlane);
    if (!context->HasContext()) {
        std::fprintf(stderr, "Renderer: no OpenGL context for the window; nothing can be drawn\n");
        context.reset();
        return false;
    }
    CreateScreenQuad();

    // 3. The image library, with images arriving bottom row first.
    const ILint version = ilGetInteger(IL_VERSION_NUM);
    if (version < kMinimumDevILVersion) {
        std::fprintf(stderr, "Renderer: DevIL %d is older than %d; images cannot be loaded\n",
                     static_cast<int>(version), static_cast<int>(kMinimumDevILVersion));
        return false;
    }
    ilInit();
    ilOriginFunc(IL_ORIGIN_LOWER_LEFT);
    ilEnable(IL_ORIGIN_SET);

    // 4. The default camera: identity rotation, eye at (0, -5, 0).
    aspect = 16.0f / 9.0f;
    ownCamera = Camera();
    defaultCamera = &ownCamera;
    defaultCamera->transform[3] = glm::vec4(0.0f, 5.0f, 0.0f, 1.0f);
    currentCamera = defaultCamera;

    // 5. Shader configuration: every source and program; the lit passes keep four of them. Without
    //    the configuration or a core program the window would stay black or the menus invisible.
    if (!LoadShaderEffects(shaderSources, programs) || !HasCorePrograms(programs)) {
        std::fprintf(stderr, "Renderer: the shader programs could not be built; nothing can be drawn\n");
        return false;
    }
    animatedProgram = programs.Get("animated");
    staticProgram = programs.Get("static");
    animatedColorProgram = programs.Get("AnimatedColor");
    staticColorProgram = programs.Get("StaticColor");
    CreateNoPointLightVariants();
    CreateBlurTapVariants(shaderSources, programs);
    FetchFramePrograms();

    // 6. The scene light.
    directionalLight = MakeObject<DirectionalLight>();

    // 7. Shadow map.
    shadowMap = MakeObject<ShadowMap>();
    shadowMap->Init(programs.GetAs<ShadowMapStaticProgram>("staticshadow"),
                    programs.GetAs<ShadowMapAnimatedProgram>("animatedshadow"),
                    programs.GetAs<BasicEffectProgram>("DepthCopy"));

    // 8. The effect chain: the scene target with "PostRender" as output, then HDR and bloom.
    effects.CreateFirstEffect(FindProgram("PostRender"));
    static const char* const kHdrPrograms[] = {"HDR"};
    static const char* const kBloomPrograms[] = {"Blur", "Average", "EmissiveFilter"};
    hdrEffect = CreateEffect("HDREffect", kHdrPrograms, 1);
    bloomEffect = CreateEffect("BloomEffect", kBloomPrograms, 3);
    screenBloom = dynamic_cast<BloomEffect*>(bloomEffect);

    // 9. Overlay: programs "font" and "ui", the quad model "Data/model/UIObj/quad.vmsh", 128
    //    texture slots, the FreeType library, the 512 per-frame texts.
    ui.Init(programs.GetAs<UIProgram>("ui"), programs.GetAs<FontProgram>("font"));

    // 10. Laser beams: LaserBeamRenderer::Init with the program "laser"; then vertex array 0
    //     with attributes 0 and 1 off.
    laserBeams.Init(programs.GetAs<LaserProgram>("laser"));
    glBindVertexArray(0);
    glDisableVertexAttribArray(0);
    glDisableVertexAttribArray(1);

    // 11. Particle programs.
    billboardProgram = FindProgram("Billboard");
    particleUpdateProgram = FindProgram("ParticleUpdate");
    FetchFramePrograms();

    // 12. Tweak-bar library (no bar is ever made).
    host::TweakBarInit();

    // 13. The letterbox of the given size.
    viewport = ComputeLetterbox(width, height, LetterboxRounding::Truncate);
    SetCachedViewport(viewport.x, viewport.y, viewport.width, viewport.height);

    opaqueDepthOrder.reserve(2 * (kDrawKeyIndexMask + 1));  // both pools full
    ReadTestHooks();
    return true;
}

void Renderer::ReadTestHooks() {
    if (const char* path = std::getenv("OSTRAVEL_SCREENSHOT")) {
        screenshotPath = path;
        const char* frame = std::getenv("OSTRAVEL_SCREENSHOT_FRAME");
        screenshotCountdown = frame != nullptr ? std::atoi(frame) : 0;
        const char* every = std::getenv("OSTRAVEL_SCREENSHOT_EVERY_FRAME");
        screenshotEveryFrame = every != nullptr && std::strcmp(every, "1") == 0;
    }
    if (const char* colour = std::getenv("OSTRAVEL_TEST_SCENE_COLOUR")) {
        float r = 0.0f, g = 0.0f, b = 0.0f;
        if (std::sscanf(colour, "%f,%f,%f", &r, &g, &b) == 3) {
            fillScene = true;
            sceneFillColour = glm::vec4(r, g, b, 1.0f);
        } else {
            std::fprintf(stderr, "Renderer: OSTRAVEL_TEST_SCENE_COLOUR \"%s\" is not r,g,b\n", colour);
        }
    }
}

void Renderer::Resize(int32_t width, int32_t height) {
    if (width <= 0 || height <= 0) return;  // a minimised window reports 0
    viewport = ComputeLetterbox(width, height, LetterboxRounding::Round);
    if (context != nullptr) SetCachedViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    aspect = 16.0f / 9.0f;
    clientWidth = width;
    clientHeight = height;
}

bool Renderer::RenderFrame() {
    // Start-up failed: there is nothing to draw with.
    if (context == nullptr || effects.GetFirstEffect() == nullptr) return true;

    // 1. Camera matrices.
    UpdateCameraMatrices();
    // 2. BuildDrawQueues.
    BuildDrawQueues();
    // 3. UpdateBonePalettes.
    UpdateBonePalettes();
    // 4. Overlay sort.
    ui.SortByDepth();
    if (IsSceneBlack()) {
        // Every pass and effect would give black: the window's clear alone shows the same.
        PresentBlackScene();
    } else {
        RenderScene();
    }

    // 14. Overlay.
    ui.Draw(aspect);

    TakeRequestedScreenshot();

    // 15. Present.
    host::SwapWindowBuffers(window);

    // 16. Hot reload of the "static" program.
    ReloadChangedStaticProgram();
    return true;
}

void Renderer::RenderScene() {
    // 5. RenderShadowPass (which sets the viewport back to the letterbox).
    RenderShadowPass();

    // 6.-7. Into the scene target at its fixed size.
    SetCachedViewport(0, 0, kSceneWidth, kSceneHeight);
    effects.ClearOutputs();
    ClearSceneTarget();

    // 8. RenderOpaquePass, ending with laserBeams.Draw(viewProjection, eye).
    RenderOpaquePass();
    // 9. RenderParticles.
    RenderParticles();
    // 10. RenderBlendedPass.
    RenderBlendedPass();

    // 11. Post-processing. When the bloom is the last step and the window shows the scene pixel
    // for pixel, its combine goes straight into the window: the same pixels, one pass fewer.
    const bool bloomToWindow = IsBloomLastAndUnscaled();
    if (screenBloom != nullptr) screenBloom->combineToScreen = bloomToWindow;
    effects.RegisterFirstOutputs();
    effects.Run();

    // 12.-13. The result, letterboxed in the window.
    if (bloomToWindow) {
        SetCachedViewport(viewport.x, viewport.y, viewport.width, viewport.height);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        screenBloom->DrawCombine();
    } else {
        PresentLetterboxed();
    }
}

bool Renderer::IsBloomLastAndUnscaled() const {
    const std::vector<OwnedObject<EffectRender>>& chain = effects.GetEffects();
    return screenBloom != nullptr && !chain.empty() && chain.back().get() == bloomEffect &&
           screenBloom->combineProgram != nullptr && viewport.width == kSceneWidth && viewport.height == kSceneHeight;
}

bool Renderer::IsSceneBlack() const {
    if (!opaqueQueue.empty() || !blendedQueue.empty() || !laserBeams.beams.empty()) return false;
    for (const OwnedObject<ParticleSystem>& system : particleSystems) {
        if (system->active) return false;
    }
    const float* clear = g_GLStateCache.clearColor;
    return !fillScene && clear[0] == 0.0f && clear[1] == 0.0f && clear[2] == 0.0f;
}

void Renderer::PresentBlackScene() {
    UpdateLightMatrices();
    SetCachedViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // The beam drawer's reload check runs with its (empty) draw in a drawn frame.
    ReloadChangedShaders(laserBeams.program);
}

void Renderer::TakeRequestedScreenshot() {
    if (screenshotPath.empty()) return;
    if (screenshotCountdown > 0) {
        --screenshotCountdown;
        return;
    }
    SaveScreenshot(screenshotPath.c_str(), clientWidth, clientHeight);
    if (!screenshotEveryFrame) screenshotPath.clear();
}

void Renderer::ClearSceneTarget() {
    const FrameBuffer& scene = effects.GetFirstEffect()->target;
    scene.Bind();
    if (!fillScene) {
        glClear(scene.GetClearMask());
        return;
    }
    const float* kept = g_GLStateCache.clearColor;
    const glm::vec4 previous(kept[0], kept[1], kept[2], kept[3]);
    SetCachedClearColor(sceneFillColour.r, sceneFillColour.g, sceneFillColour.b, sceneFillColour.a);
    glClear(scene.GetClearMask());
    SetCachedClearColor(previous.r, previous.g, previous.b, previous.a);
}

void Renderer::UpdateCameraMatrices() {
    projectionMatrix = context->projection;
    // The match puts the default camera back when it unloads; never draw through none.
    if (currentCamera == nullptr) currentCamera = defaultCamera;
    viewMatrix = ComputeViewMatrix(*currentCamera);
    viewProjection = projectionMatrix * viewMatrix;
}

void Renderer::PresentLetterboxed() {
    SetCachedViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    ShaderProgram* program = effects.GetOutputProgram();
    if (program == nullptr) return;  // reported at start-up
    SetCachedActiveTexture(0);
    const EffectRender* result = effects.GetCurrentEffect();
    glBindTexture(GL_TEXTURE_2D, result != nullptr ? result->GetAttachmentTexture(1) : 0);
    program->Use();
    DrawScreenQuad();
}

void Renderer::ReloadChangedStaticProgram() {
    // The variant shares the static program's sources: whichever reload sees a changed file first
    // takes its new time, so the other is linked again here rather than asked again.
    ShaderProgram* variant = framePrograms.staticLitNoPointLights;
    if (ReloadChangedShaders(staticProgram)) {
        if (variant != nullptr && !ReloadChangedShaders(variant)) variant->Init();
        FetchFramePrograms();
        return;
    }
    if (ReloadChangedShaders(variant)) FetchFramePrograms();
}

void Renderer::CreateNoPointLightVariants() {
    struct Variant {
        ShaderProgram* lit;
        const char* name;
        ProgramCreator create;
    };
    const Variant variants[] = {{staticProgram, kStaticNoPointLights, CreateStaticProgram},
                                {animatedProgram, kAnimatedNoPointLights, CreateAnimatedProgram}};
    for (const Variant& variant : variants) {
        if (variant.lit == nullptr || variant.lit->fragment == nullptr) continue;
        const ShaderSource& fragment = *variant.lit->fragment;
        ShaderSource* noLoop = shaderSources.AddFragmentShader(
            variant.name, fragment.GetPath(), "#define NO_POINT_LIGHTS\n" + fragment.GetHeader(), fragment.GetVersion());
        variant.create(programs, variant.name, noLoop, variant.lit->vertex, variant.lit->geometry);
    }
}

void Renderer::FetchFramePrograms() {
    framePrograms.staticLit = dynamic_cast<StaticProgram*>(staticProgram);
    framePrograms.animatedLit = dynamic_cast<AnimatedProgram*>(animatedProgram);
    framePrograms.staticLitNoPointLights = programs.GetAs<StaticProgram>(kStaticNoPointLights);
    framePrograms.animatedLitNoPointLights = programs.GetAs<AnimatedProgram>(kAnimatedNoPointLights);
    framePrograms.staticFlat = dynamic_cast<StaticColorProgram*>(staticColorProgram);
    framePrograms.animatedFlat = dynamic_cast<AnimatedColorProgram*>(animatedColorProgram);
    framePrograms.billboard = dynamic_cast<BillboardProgram*>(billboardProgram);
    framePrograms.particleUpdate = dynamic_cast<ParticleUpdateProgram*>(particleUpdateProgram);
}

ShaderProgram* Renderer::FindProgram(const char* name) const {
    ShaderProgram* program = programs.Get(name);
    if (program == nullptr) {
        std::fprintf(stderr, "Renderer: no program \"%s\" in the shader configuration; its draws are skipped\n",
                     name);
    }
    return program;
}

EffectRender* Renderer::CreateEffect(const char* effectName, const char* const* programNames,
                                     int32_t count) {
    EffectDesc desc;
    desc.width = kSceneWidth;
    desc.height = kSceneHeight;
    desc.passCount = 1;
    for (int32_t i = 0; i < count; ++i) {
        desc.programs.push_back(FindProgram(programNames[i]));
    }
    desc.chain = &effects;
    EffectRender* effect = effects.AddEffect(effectName, desc);
    if (effect == nullptr) std::fprintf(stderr, "Renderer: no effect named %s\n", effectName);
    return effect;
}

void Renderer::ApplyBloomSettings() {
    if (bloomEffect == nullptr) return;
    BloomParams params;
    params.luminanceLimit = luminanceLimit;
    params.passes = bloomPasses;
    params.filterSize = bloomFilterSize;
    params.sampleCount = bloomSampleCount;
    params.a = bloomWeights[0];
    params.b = bloomWeights[1];
    params.c = bloomWeights[2];
    bloomEffect->SetParams(params);
}

ParticleSystem* Renderer::CreateParticleSystem(const char* spriteFile, const glm::vec3& position) {
    OwnedObject<ParticleSystem> system = MakeObject<ParticleSystem>();
    if (!system->Init(framePrograms.billboard, framePrograms.particleUpdate, position, spriteFile)) {
        return nullptr;  // Init reported why
    }
    particleSystems.push_back(std::move(system));
    return particleSystems.back().get();
}

void Renderer::ClearParticleSystems() {
    particleSystems.clear();
}

void Renderer::Shutdown() {
    // Every owner of GL objects lets go of them while the context still exists.
    effects.Clear();
    hdrEffect = bloomEffect = nullptr;
    screenBloom = nullptr;
    assets.DeleteAll();
    DestroyShaderPrograms(programs);  // before the shader sources they were linked from
    animatedProgram = staticProgram = animatedColorProgram = staticColorProgram = nullptr;
    billboardProgram = particleUpdateProgram = nullptr;
    framePrograms = FramePrograms();
    shaderSources.Clear();
    host::TweakBarTerminate();
    // A camera the game installed is the game's; the renderer's own one needs no release.
    if (currentCamera == defaultCamera) currentCamera = nullptr;
    shadowMap.reset();
    laserBeams.Destroy();
    ClearParticleSystems();
    ui.Shutdown();
    if (context != nullptr) DestroyScreenQuad();
    context.reset();
}

#pragma once
// The engine's one drawing object, the first member of the Application. It owns the GL context,
// the cameras, the lights, the post-processing chain and (as they are embedded) the shader
// sources and programs, the overlay, the asset lists and instance pools, the shadow map, the laser
// beams and the particle systems. The scene is drawn at a fixed 1280x720 into the chain's first
// target and shown letterboxed (16:9) inside the window's client area.
//
// Game code writes several members directly: currentCamera (the match installs its camera and
// puts defaultCamera back), the directional light's values, the HDR and bloom values (followed by
// the HDR effect's SetParams and ApplyBloomSettings) and pointLights.
//
// Life cycle: constructed empty (no GL call); Init once after the window is shown; RenderFrame
// once per game frame; Resize on window-size changes; Shutdown (also run by the destructor)
// releases every GL object before the context. The owned members are owners by type; what
// remains of Shutdown is the order GL needs (every GL object before the context).

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/graphics/Camera.h"
#include "engine/graphics/Letterbox.h"
#include "engine/graphics/Lights.h"
#include "engine/graphics/assets/AssetStore.h"
#include "engine/graphics/overlay/UIManager.h"
#include "engine/graphics/post/EffectChain.h"
#include "engine/graphics/scene/DrawKey.h"
#include "engine/graphics/scene/LaserBeamRenderer.h"
#include "engine/graphics/shaders/ProgramRegistry.h"
#include "engine/graphics/shaders/ShaderSourceLibrary.h"
#include "engine/memory/MemoryManager.h"

namespace host {
struct HostWindow;
}
class AnimatedColorProgram;
class BloomEffect;
class AnimatedProgram;
class BillboardProgram;
class GLContext;
class ParticleSystem;
class ParticleUpdateProgram;
class ShaderProgram;
class ShadowMap;
class StaticColorProgram;
class StaticProgram;

// The per-frame programs by their classes, looked up once at start-up and after a hot reload,
// so that no pass converts a base pointer per frame. A program of another class is null here.
struct FramePrograms {
    StaticProgram* staticLit = nullptr;
    AnimatedProgram* animatedLit = nullptr;
    // The lit programs compiled without the point-light loop, for frames without point lights.
    StaticProgram* staticLitNoPointLights = nullptr;
    AnimatedProgram* animatedLitNoPointLights = nullptr;
    StaticColorProgram* staticFlat = nullptr;
    AnimatedColorProgram* animatedFlat = nullptr;
    BillboardProgram* billboard = nullptr;
    ParticleUpdateProgram* particleUpdate = nullptr;
};

// One opaque key with what orders it nearest first (the pools stay apart: static keys first).
struct DepthOrderedKey {
    bool animated = false;
    float distanceSquared = 0.0f;
    uint64_t key = 0;
};

// The HDR and bloom values a run starts with; a level file sets them (a bad number in it falls
// back to them).
constexpr float kDefaultExposure = 1.0f;
constexpr float kDefaultLuminanceLimit = 0.0f;
constexpr float kDefaultBloomWeights[3] = {0.0f, 0.0f, 1.0f};  // a, b, c
constexpr float kDefaultBloomFilterSize = 1.75f;
constexpr int32_t kDefaultBloomSampleCount = 6;
constexpr int32_t kDefaultBloomPasses = 4;

class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Start-up: context, image library, camera, shader configuration, light, effects, overlay,
    // letterbox. False (with the reason on stderr) when no GL context could be made, the image
    // library is too old, or the shader configuration or a core program could not be built; the
    // program cannot draw then.
    bool Init(host::HostWindow* window, int32_t width, int32_t height);
    // Draws and presents one frame.
    bool RenderFrame();
    // Recomputes the letterbox for a new client size; a zero width or height is ignored.
    void Resize(int32_t width, int32_t height);
    // Releases the GPU side, then the context. Safe to call again.
    void Shutdown();

    // Asset lists, templates and instances (load-once lookups by exact file name).
    int32_t LoadModel(const std::string& file) { return assets.LoadModel(file); }
    int32_t LoadTexture(const std::string& file) { return assets.LoadTexture(file); }
    int32_t LoadSkeleton(const std::string& file) { return assets.LoadSkeleton(file); }
    int32_t LoadAnimation(const std::string& file) { return assets.LoadAnimation(file); }
    int32_t LoadEmissiveTexture(const std::string& file) { return assets.LoadEmissiveTexture(file); }
    int32_t AddObjectTemplate() { return assets.AddObjectTemplate(); }
    // Drops the templates at a match's unload; the next load reports its own draw-key overflows.
    void ClearObjectTemplates() {
        assets.ClearObjectTemplates();
        drawKeyWarnings = DrawKeyWarnings{};
    }
    RenderInstance* CreateRenderInstance(int32_t templateIndex, BasicObject* owner) {
        return assets.CreateRenderInstance(templateIndex, owner);
    }

    // Adds the named effect to the chain at 1280x720 with the programs looked up by name (a name
    // the configuration lacks gives a null entry and is reported).
    EffectRender* CreateEffect(const char* effectName, const char* const* programNames, int32_t count);
    // Hands the bloom members to the bloom effect's SetParams.
    void ApplyBloomSettings();

    // The scene passes, in the order the frame runs them (engine/graphics/scene/).
    // Empties and refills the three queues from the visible instances of both pools, refreshing
    // each one's wvp (billboards first take the camera's axes), and sorts them ascending.
    void BuildDrawQueues();
    // Poses the bone palette of every visible animated instance with its template's skeleton and
    // clip at its animation time; a clip index not in the template's list leaves the bind pose.
    void UpdateBonePalettes();
    // Builds the light matrices and renders the shadow queue into the shadow map.
    void RenderShadowPass();
    // Opaque instances lit and shadowed, x-ray silhouettes of hidden animated ones, laser beams.
    void RenderOpaquePass();
    // The particle systems, additive and without depth writes.
    void RenderParticles();
    // Blended instances: depth-and-stencil pre-pass, lit blend on the visible pixels, silhouettes.
    void RenderBlendedPass();

    // A new particle system with the emitter at `position` and the sprite file (null: none),
    // registered in particleSystems; null (nothing registered) when its Init failed.
    ParticleSystem* CreateParticleSystem(const char* spriteFile, const glm::vec3& position);
    // Destroys every particle system and empties the list.
    void ClearParticleSystems();

    // The window, as given to Init.
    host::HostWindow* window = nullptr;
    // Made in Init, released last in Shutdown.
    OwnedObject<GLContext> context;
    // Per-frame draw queues of 64-bit draw keys (filled by the scene passes).
    std::vector<uint64_t> shadowQueue;
    std::vector<uint64_t> opaqueQueue;
    std::vector<uint64_t> blendedQueue;
    // Which draw-key overflows have been reported (each once per load).
    DrawKeyWarnings drawKeyWarnings;
    // Camera matrices of the frame.
    glm::mat4 viewMatrix{1.0f};
    glm::mat4 projectionMatrix{1.0f};
    glm::mat4 viewProjection{1.0f};
    // Shadow-pass matrices.
    glm::mat4 lightView{1.0f};
    glm::mat4 lightProjection{1.0f};
    glm::mat4 lightViewProjection{1.0f};
    // The camera the frame is drawn through; game-written.
    Camera* currentCamera = nullptr;
    // The renderer's own camera, pointing at ownCamera from Init on: identity rotation, eye at
    // (0, -5, 0).
    Camera* defaultCamera = nullptr;
    Camera ownCamera;
    // Letterbox rectangle in window pixels.
    Viewport viewport;
    int32_t clientWidth = 0;
    int32_t clientHeight = 0;
    float aspect = 16.0f / 9.0f;
    // The shadow pass's depth map, sampled by the lit passes on unit 2.
    OwnedObject<ShadowMap> shadowMap;
    // The programs the lit passes use every frame (kept by the shader configuration reader).
    ShaderProgram* animatedProgram = nullptr;
    ShaderProgram* staticProgram = nullptr;
    ShaderProgram* animatedColorProgram = nullptr;
    ShaderProgram* staticColorProgram = nullptr;
    // Every compiled shader file of the shader configuration.
    ShaderSourceLibrary shaderSources;
    // Every program of the shader configuration, by name (owned).
    ProgramRegistry programs;
    // The overlay: sprites and texts drawn over the finished frame; game-written.
    UIManager ui;
    // Load-once lists of models, textures, skeletons, animations and emissive textures, the
    // object templates and the static and animated render-instance pools.
    AssetStore assets;
    // The frame's laser beams, aiming rays and stun links; game-written (beams queued each frame,
    // the beam width).
    LaserBeamRenderer laserBeams;
    // Post-processing.
    EffectChain effects;
    // The scene light; game-written values.
    OwnedObject<DirectionalLight> directionalLight;
    // Lights registered by the game's light objects (not owned).
    std::vector<PointLight*> pointLights;
    // HDR parameters; game-written (level file).
    float exposure = kDefaultExposure;
    float maxLuminance = 16.0f;
    float middleGrey = 0.1f;
    // Bloom parameters; game-written.
    float luminanceLimit = kDefaultLuminanceLimit;
    float bloomWeights[3] = {kDefaultBloomWeights[0], kDefaultBloomWeights[1], kDefaultBloomWeights[2]};  // a, b, c
    float bloomFilterSize = kDefaultBloomFilterSize;
    int32_t bloomSampleCount = kDefaultBloomSampleCount;
    int32_t bloomPasses = kDefaultBloomPasses;
    // The particle systems, updated and drawn in list order by the particle pass.
    std::vector<OwnedObject<ParticleSystem>> particleSystems;
    ShaderProgram* billboardProgram = nullptr;
    ShaderProgram* particleUpdateProgram = nullptr;
    EffectRender* hdrEffect = nullptr;
    EffectRender* bloomEffect = nullptr;
    // The programs above by class, for the passes.
    FramePrograms framePrograms;

    // A capture for tests and for checking a headless run: when screenshotPath is set, the frame
    // after screenshotCountdown more frames writes its finished back buffer (just before the
    // swap) to that PNG file; then the path is emptied, unless screenshotEveryFrame keeps it so
    // that every later frame replaces the file. Start-up takes them from OSTRAVEL_SCREENSHOT,
    // OSTRAVEL_SCREENSHOT_FRAME and OSTRAVEL_SCREENSHOT_EVERY_FRAME (set to 1).
    std::string screenshotPath;
    int32_t screenshotCountdown = 0;
    bool screenshotEveryFrame = false;
    // A test hook: when fillScene is set, every frame clears the scene target with
    // sceneFillColour, so a run with nothing to draw still shows where the picture lies. Start-up
    // takes it from OSTRAVEL_TEST_SCENE_COLOUR ("r,g,b" in 0..1).
    bool fillScene = false;
    glm::vec4 sceneFillColour{0.0f, 0.0f, 0.0f, 1.0f};

private:
    // The registered program of that name; a name the configuration lacks is reported (once:
    // only start-up looks programs up) and gives null.
    ShaderProgram* FindProgram(const char* name) const;
    void ReadTestHooks();
    // Steps 5 to 13: the shadow map, the scene passes, post-processing and the letterboxed result.
    void RenderScene();
    // True when the frame has nothing to draw (no instance, beam or active particle system) and
    // the scene's clear is black, so that its picture is black whatever the passes do.
    bool IsSceneBlack() const;
    // True when the bloom effect ends the chain and the letterbox is the scene's own size.
    bool IsBloomLastAndUnscaled() const;
    // The bloom effect by its class (null when the chain has none), for its combine.
    BloomEffect* screenBloom = nullptr;
    // The frame of a black scene: the light matrices as the shadow pass makes them, and the
    // window cleared (to black) in the letterbox.
    void PresentBlackScene();
    void ClearSceneTarget();
    void TakeRequestedScreenshot();
    void UpdateCameraMatrices();
    void UpdateLightMatrices();
    // The first `count` keys of the shadow queue (the static casters) into the bound map.
    void DrawStaticCasters(size_t count);
    void PresentLetterboxed();
    void ReloadChangedStaticProgram();
    void FetchFramePrograms();
    // Scratch of BuildDrawQueues' nearest-first order (capacity kept between frames).
    std::vector<DepthOrderedKey> opaqueDepthOrder;
    // Builds the lit programs' variants without the point-light loop from the same files.
    void CreateNoPointLightVariants();
};

// Feeds arbitrary bytes to the level file readers as the level file, and as the particle file
// "p.xml" its emitters may name, over a renderer that is never started (no window, no GL): the
// asset loaders keep names only and particle systems are plain records. Run with
// -close_fd_mask=1: the readers report on standard output. Every number that reaches the game
// is finite and inside its range.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/graphics/Renderer.h"
#include "engine/graphics/particles/ParticleSystem.h"
#include "game/level/EventManager.h"
#include "game/level/Level.h"
#include "game/level/LevelFile.h"
#include "game/level/LevelNumbers.h"
#include "game/match/MatchTimer.h"
#include "game/match/PowerUpManager.h"
#include "game/objects/BasicObject.h"

namespace {

// Both ends of the range count as inside. NaN and the infinities fail at isfinite, whatever the
// limits are.
bool Within(float value, NumberRange range) {
    return std::isfinite(value) && value >= range.low && value <= range.high;
}

// Each component is tested on its own, so (0, 0, 0) passes any range that spans zero. A vector
// that must also have a length needs a second test.
bool Within(const glm::vec3& value, NumberRange range) {
    return Within(value.x, range) && Within(value.y, range) && Within(value.z, range);
}

// Stops the run, naming what does not hold.
void Check(bool holds, const char* what) {
    // The message goes to standard error, which -close_fd_mask=1 leaves open, and it is written
    // before the trap ends the process.
    if (holds) return;
    std::fprintf(stderr, "LevelFileFuzz: %s\n", what);
    __builtin_trap();
}

// Built on the first call and shared by every later input in the process, so whatever a level adds
// to it has to be taken out again before the next input.
Renderer& NamesOnlyRenderer() {
    static Renderer renderer;
    static const bool ready = [] {
        renderer.assets.loaders = NoUploadAssetLoaders();
        // Skeletons and animations get loaders that note the file name and report success without
        // opening anything, so a level may name files that do not exist and loading still goes on.
        renderer.assets.loaders.skeleton = [](const std::string& file, Skeleton& skeleton) {
            skeleton.file = file;
            return true;
        };
        renderer.assets.loaders.animation = [](const std::string& file, Animation& animation) {
            animation.file = file;
            return true;
        };
        // CheckWhatWasRead dereferences this light without a null test, so it has to exist before
        // the first level is read.
        renderer.directionalLight = MakeObject<DirectionalLight>();
        return true;
    }();
    (void)ready;
    return renderer;
}

// Reads the results where the loaders leave them: a global, the shared renderer, the level's lists
// and the caller's particle systems. It has to run after the last loader and before the level is
// cleared.
void CheckWhatWasRead(const Level& level, const Renderer& renderer,
                      const std::vector<std::unique_ptr<ParticleSystem>>& systems) {
    const DirectionalLight& sun = *renderer.directionalLight;
    Check(Within(g_PrepTime, kSecondsRange), "prepTime");
    Check(Within(renderer.exposure, kExposureRange), "exposure");
    // The range alone would accept (0, 0, 0), which points nowhere and cannot be normalised, so
    // the length is tested as well.
    Check(Within(sun.direction, NumberRange{-10.0, 10.0}) && glm::length(sun.direction) > 0.0f, "direction");
    for (const ObjectList& list : level.objectLists.active) {
        for (const BasicObject* object : list) {
            // An object standing exactly at the parking spot is exempt from the position range;
            // its scale and rotation are still checked.
            const bool parked = object->desc.position == kParkingSpot;
            Check(parked || Within(object->desc.position, kPositionRange), "object position");
            // An EMP pulse starts at scale 0 and grows by itself.
            Check(Within(object->desc.scale, NumberRange{0.0, kScaleRange.high}), "object scale");
            Check(Within(object->desc.rotation, kDegreesRange), "object rotation");
        }
    }
    for (const glm::vec3& point : level.spawnPoints) Check(Within(point, kPositionRange), "spawn point");
    for (const PointLight* light : renderer.pointLights) {
        Check(Within(light->position, kPositionRange), "light position");
        Check(Within(light->diffuseIntensity, kColourRange) && Within(light->ambientIntensity, kColourRange),
              "light intensity");
    }
    for (const auto& system : systems) {
        Check(Within(system->startScale, kParticleScaleRange) && Within(system->randomScale, kParticleScaleRange),
              "particle scale");
        Check(Within(system->lifetime, kSecondsRange) && Within(system->velocity, kParticleMotionRange),
              "particle lifetime or velocity");
        Check(Within(system->tint.a, kAlphaRange), "particle alpha");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Runs once per process. The level and particle files are opened by relative name, so the
    // working directory moves to a folder of its own, and the process id in its name keeps
    // parallel runs from overwriting each other's files.
    static const bool inFolder = [] {
        const std::filesystem::path folder =
            std::filesystem::temp_directory_path() / ("level-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        std::filesystem::current_path(folder);
        return true;
    }();
    (void)inFolder;
    const char* bytes = reinterpret_cast<const char*>(data);
    for (const char* file : {"level.xml", "p.xml"}) {
        // Opening truncates the file, so a short input keeps no tail of a longer one before it.
        // The temporary stream closes at the end of this statement, which puts the bytes in the
        // file before the loaders open it.
        std::ofstream(file, std::ios::binary).write(bytes, static_cast<std::streamsize>(size));
    }

    Renderer& renderer = NamesOnlyRenderer();
    // The managers and the particle systems are declared outside the inner block so that they
    // outlive the Level, which is given pointers to the systems.
    EventManager events;
    PowerUpManager powerUps;
    std::vector<std::unique_ptr<ParticleSystem>> systems;
    {
        Level level;
        level.RegisterCreators(&renderer);
        // Ignores the name and position and returns a plain record. Each record has its own
        // allocation, so the pointers handed out stay valid when the vector grows.
        level.makeParticleSystem = [&systems](const std::string&, const glm::vec3&) {
            systems.push_back(std::make_unique<ParticleSystem>());
            return systems.back().get();
        };
        g_Level = &level;
        g_EventManager = &events;
        g_PowerUpManager = &powerUps;

        // The results of this call and of HasRequiredObjectIds are ignored on purpose: the
        // remaining loaders run even after a failure, so they too must cope with a document that
        // is broken or incomplete.
        LoadLevelDocument(level, "level.xml");
        level.LoadGameProperties();
        HasRequiredObjectIds(level);
        level.LoadSoundList();
        level.LoadObjectInstances();
        level.LoadLightList();
        level.LoadEmitterList();
        level.LoadPowerUpSettings();
        CheckWhatWasRead(level, renderer, systems);

        level.Clear();
        level.Unload();
        renderer.assets.DeleteAll();  // the load-once lists would otherwise grow with every input
        // Both managers are locals of this call, so the globals let go of them here, after Clear
        // and Unload have run with them still set.
        g_PowerUpManager = nullptr;
        g_EventManager = nullptr;
    }
    return 0;
}

// Each shipped level loaded with the real renderer (run under xvfb-run -a): no error, every
// required id, at least four spawn points apart from each other, at most five lights, every named
// asset and sound loaded, and every effect the game spawns by name. Writes a picture of each level
// to build/pictures/Level-<name>.png: its objects at their positions, lit by its lights, with
// standing characters at the spawn points for scale.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/graphics/assets/RenderInstance.h"
#include "engine/graphics/particles/ParticleSystem.h"
#include "engine/mathphysics/FrameTime.h"
#include "game/level/EventManager.h"
#include "game/level/Level.h"
#include "game/level/LevelFile.h"
#include "game/match/PowerUpManager.h"
#include "game/objects/Creators.h"
#include "game/objects/ParticleEffects.h"
#include "game/objects/ParticleEmitter.h"
#include "tests/support/SceneTargetTest.h"

namespace {

// Names as passed to SpawnParticleEffect; each needs a particle file that can be read, or the test
// stops at that name.
const char* const kEffects[] = {"EMP",          "LaserCharge",   "LaserHit",           "LaserTip",
                                "ItemPick",     "ShieldBroken",  "ShieldBreaker",      "ShieldBreakerCharge",
                                "ShieldBreakerBurst", "OstraDie"};
const char* const kLevelSounds[] = {"BGM1", "Charge", "Shoot", "Hit", "Death", "PowerUp", "ShieldBreaker", "ShieldDown"};
// Template ids of the four characters. The order matters for the picture: the id at index i stands
// on spawn point i.
const int32_t kPlayerIds[] = {2, 12, 13, 14};

// Holds a level with its managers, published through the globals for the length of one test. The
// base class supplies the renderer and camera; this class adds the loading steps, the asset checks
// and the drawing.
class ShippedLevelTest : public SceneTargetTest, public testing::WithParamInterface<const char*> {
protected:
    ShippedLevelTest() : SceneTargetTest("Shipped level") {}

    void SetUp() override {
        SceneTargetTest::SetUp();
        // The base may have skipped or failed, and a return there does not stop this method.
        // Leaving started false then keeps TearDown from undoing what was never set up.
        if (IsSkipped() || HasFatalFailure()) return;
        // Both values describe the same fixed step of 1/60 s, so the picture does not depend on
        // the speed of the machine.
        g_DeltaTime = 1.0f / 60.0f;
        g_FramesPerSecond = 60.0f;
        AudioInit();
        level.RegisterCreators(&renderer);
        g_Level = &level;
        g_EventManager = &events;
        g_PowerUpManager = &powerUps;
        started = true;
    }
    void TearDown() override {
        if (started) {
            // The level is emptied while the managers, the audio and the renderer still exist; the
            // base's part comes last.
            level.Clear();
            level.Unload();
            g_EventManager = nullptr;
            g_PowerUpManager = nullptr;
            AudioShutdown();
        }
        SceneTargetTest::TearDown();
    }

    // The match's Load and Init, reading the whole file.
    void LoadLevel(const std::string& path) {
        // A failed ASSERT leaves only this helper, so the caller has to ask HasFatalFailure before
        // it uses the level.
        ASSERT_TRUE(LoadLevelDocument(level, path));
        level.LoadGameProperties();
        // Checked before any object is made, because later steps look templates up by these ids.
        ASSERT_TRUE(HasRequiredObjectIds(level));
        level.LoadSoundList();
        level.LoadObjectInstances();
        level.LoadLightList();
        level.LoadEmitterList();
        level.LoadPowerUpSettings();
    }

    const ObjectList& List(ObjectCategory category) { return level.objectLists.Active(category); }

    // Uses EXPECT throughout, so one run names every asset that failed instead of stopping at the
    // first.
    void ExpectEveryAssetLoaded() {
        const AssetStore& assets = renderer.assets;
        for (const auto& model : assets.models) EXPECT_GT(model->vertexCount, 0u) << model->file;
        for (const auto& texture : assets.textures) EXPECT_TRUE(texture->loaded) << texture->file;
        for (const auto& texture : assets.emissiveTextures) EXPECT_TRUE(texture->loaded) << texture->file;
        for (const auto& skeleton : assets.skeletons) EXPECT_GT(skeleton->JointCount(), 0u) << skeleton->file;
        for (const auto& clip : assets.animations) EXPECT_GT(clip->NodeCount(), 0u) << clip->file;
        for (int32_t id : kPlayerIds) {
            // level.templates turns an object id into an index into the store's templates; at()
            // throws for an id the level did not define.
            EXPECT_EQ(assets.objectTemplates[level.templates.at(id)]->animations.size(), 11u) << "player id " << id;
        }
        // Leaves the method, so checks that need no sound device belong above this line.
        if (g_AudioDisabled) return;  // no output device: sounds cannot load here
        for (const char* name : kLevelSounds) EXPECT_NE(AudioFindSound(name), host::kNoSound) << name;
    }

    // A character of each colour standing on its spawn point, facing the arena's middle.
    void StandCharactersOnSpawnPoints() {
        // The limit of four matches kPlayerIds, which i also indexes; further spawn points stay
        // empty.
        for (size_t i = 0; i < level.spawnPoints.size() && i < 4; ++i) {
            const glm::vec3 at = level.spawnPoints[i];
            // The angle about the vertical axis from the point towards the origin, counted from +z
            // and in degrees. A point at (100, 0, 100) gives atan2(-100, -100), which is -135.
            const float heading = glm::degrees(std::atan2(-at.x, -at.z));
            const ObjectDesc desc(ObjectType::Object, kPlayerIds[i], "Stand-in", glm::vec3(0, heading, 0), at,
                                  glm::vec3(1.0f));
            BasicObject* figure = CallCreator(level.objectCreators, ObjectType::Object, &desc);
            figure->desc.renderInstance = renderer.CreateRenderInstance(level.templates.at(kPlayerIds[i]), figure);
            // Being listed is what gets the figure updated in DrawPicture.
            level.objectLists.Add(ObjectCategory::Objects, figure);
        }
    }

    // Updates every listed object and draws `frames` frames, the last one saved as the picture.
    void DrawPicture(const std::string& name, int frames) {
        const std::filesystem::path folder = std::filesystem::path(OSTRAVEL_BINARY_DIR) / "pictures";
        std::filesystem::create_directories(folder);
        for (int frame = 0; frame < frames; ++frame) {
            for (ObjectList& list : level.objectLists.active) {
                // Goes by index and reads the size anew at each step, since an Update that changes
                // the list would invalidate iterators.
                for (size_t i = 0; i < list.size(); ++i) list[i]->Update();
            }
            // Set only before the last frame, so the frames before it let movement and particles
            // build up without writing a picture.
            if (frame == frames - 1) renderer.screenshotPath = (folder / ("Level-" + name + ".png")).string();
            ASSERT_TRUE(renderer.RenderFrame());
            events.Update();
        }
    }

    Level level;
    EventManager events;
    PowerUpManager powerUps;
    bool started = false;
};

TEST_P(ShippedLevelTest, LoadsCompleteAndMakesAPicture) {
    const std::string name = GetParam();
    const bool tutorial = name == "Tutorial";
    testing::internal::CaptureStdout();
    LoadLevel("data/level/" + name + ".xml");
    // The capture ends before the first ASSERT, so a failed load can still print what the level
    // reported.
    const std::string messages = testing::internal::GetCapturedStdout();
    ASSERT_FALSE(HasFatalFailure()) << messages;
    // Any output at all during loading counts as an error, including a mere warning.
    EXPECT_EQ(messages, "");

    ASSERT_GE(level.spawnPoints.size(), 4u);
    for (size_t a = 0; a < level.spawnPoints.size(); ++a) {
        // Starting at a + 1 compares each pair once and no point with itself: four points give six
        // pairs.
        for (size_t b = a + 1; b < level.spawnPoints.size(); ++b) {
            EXPECT_GE(glm::distance(level.spawnPoints[a], level.spawnPoints[b]), 100.0f) << a << " and " << b;
        }
    }
    EXPECT_EQ(List(ObjectCategory::ArenaFloor).size(), 1u);
    EXPECT_GE(List(ObjectCategory::Walls).size(), 4u);
    EXPECT_GE(List(ObjectCategory::Lights).size(), 1u);
    EXPECT_LE(List(ObjectCategory::Lights).size(), 5u);
    EXPECT_FALSE(List(ObjectCategory::ParticleEmitters).empty());
    if (tutorial) {
        EXPECT_EQ(List(ObjectCategory::AnimatedUVObjects).size(), 1u);
        EXPECT_EQ(powerUps.maxNumber, 0);  // the board hands out the pickups
    } else {
        EXPECT_GE(List(ObjectCategory::PowerUpSpawners).size(), 4u);
        EXPECT_GT(powerUps.maxNumber, 0);
    }
    ExpectEveryAssetLoaded();

    for (const char* effect : kEffects) {
        // Spawned far below the arena, as only the loading of the effect matters here.
        ParticleEmitter* emitter = SpawnParticleEffect(effect, 0.0f, -500.0f, 0.0f, 0.5f);
        ASSERT_NE(emitter, nullptr) << effect;
        ASSERT_NE(emitter->system, nullptr) << effect;
        // A particle file without Alpha reads as alpha 0, so it would load without complaint and
        // never be seen.
        EXPECT_GT(emitter->system->tint.a, 0.0f) << effect;
        emitter->Deactivate();
    }
    // The same call that closes each drawn frame, made here once so that it follows the
    // deactivations before the picture starts.
    events.Update();

    StandCharactersOnSpawnPoints();
    camera = tutorial ? LookFrom(glm::vec3(-4, 210, 365), glm::vec3(-4, 0, 70))
                      : LookFrom(glm::vec3(0, 420, 380), glm::vec3(0, 0, 10));
    // 40 frames of 1/60 s are about 0.67 s of play.
    DrawPicture(name, 40);
}

// The parameter is the level's file name without its ending, and it also names the picture and the
// test. GoogleTest accepts only letters, digits and underscores in test names, so a level with a
// space or hyphen would need its name converted here.
INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevelTest,
                         testing::Values("Tutorial", "PrototypeLevel", "Level_2_new_layout", "Chinese"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace

// Effects by name and the level's emitters, with particle systems made by a fake that needs no GL
// context and particle files written for the test under data/Particle/.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/assets/RenderInstance.h"
#include "engine/graphics/particles/ParticleSystem.h"
#include "game/objects/ParticleEffects.h"
#include "game/objects/ParticleEmitter.h"
#include "tests/support/TestLevel.h"

namespace {

// Systems made by the level, without GPU buffers; each remembers the sprite it was made with.
struct FakeSystems {
    std::vector<std::unique_ptr<ParticleSystem>> made;
    std::map<const ParticleSystem*, std::string> sprites;

    ParticleSystem* Make(const std::string& sprite) {
        made.push_back(std::make_unique<ParticleSystem>());
        sprites[made.back().get()] = sprite;
        return made.back().get();
    }
};

class ParticleEffectsTest : public TestLevelFixture {
protected:
    void SetUp() override {
        TestLevelFixture::SetUp();
        DefineTemplate(kEmitterTemplateId);
        level.makeParticleSystem = [this](const std::string& sprite, const glm::vec3&) { return systems.Make(sprite); };
        flare = Unique("TestFlare");
        smoke = Unique("TestSmoke");
        WriteEffect(flare, "flare.png", "0.25");
        WriteEffect(smoke, "smoke.png", "0.5");
    }
    void TearDown() override {
        TestLevelFixture::TearDown();  // the emitters go before the systems they point to
        for (const std::string& path : written) std::filesystem::remove(path);
    }

    // Effect names of this test alone: tests run in parallel processes in the same folder.
    static std::string Unique(const std::string& base) {
        return base + "_" + testing::UnitTest::GetInstance()->current_test_info()->name();
    }
    void WriteEffect(const std::string& name, const std::string& sprite, const std::string& lifetime) {
        const std::string path = "data/Particle/" + name + ".xml";
        std::ofstream(path) << "<Particle Texture=\"" << sprite << "\" LifeTime=\"" << lifetime
                            << "\" EmitRate=\"0\" Scale=\"3\" spawnOffset=\"1\" RandLife=\"0.1\" RScale=\"2\""
                               " ColorR=\"1\" Alpha=\"0.5\"/>";
        written.push_back(path);
    }
    void RemoveEffectFile(const std::string& name) { std::filesystem::remove("data/Particle/" + name + ".xml"); }

    // Ends the emitter and moves it to the pool, as a frame's end does.
    void End(ParticleEmitter* emitter) {
        emitter->Deactivate();
        EndFrame();
    }
    const ObjectList& Emitters() { return level.objectLists.Active(ObjectCategory::ParticleEmitters); }

    FakeSystems systems;
    std::vector<std::string> written;
    std::string flare;  // sprite flare.png, lifetime 0.25 s
    std::string smoke;  // sprite smoke.png
};

TEST_F(ParticleEffectsTest, TheFirstEffectOfANameReadsItsFileAndCachesAnInactiveCopy) {
    ParticleEmitter* first = SpawnParticleEffect(flare.c_str(), 1, 2, 3, 0.0f);
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(systems.made.size(), 2u);
    ParticleSystem* cached = level.particleCache.at(flare);
    EXPECT_EQ(cached->active, 0);
    EXPECT_EQ(first->system->active, 1);
    EXPECT_NE(first->system, cached);
    EXPECT_EQ(first->system->spawnRate, 500);
    EXPECT_FLOAT_EQ(first->system->lifetime, 0.25f);
    EXPECT_EQ(first->system->tint, glm::vec4(1, 0, 0, 0.5f));
    EXPECT_EQ(systems.sprites[first->system], "flare.png");
    EXPECT_EQ(first->desc.position, glm::vec3(1, 2, 3));
    EXPECT_EQ(first->desc.name, "Particle");
    EXPECT_EQ(first->particleFile, "data/Particle/" + flare + ".xml");
    EXPECT_EQ(first->desc.renderInstance->visible, 0);
    EXPECT_EQ(Emitters(), (ObjectList{first}));

    // The second effect of the name reads no file and makes one system for its new emitter.
    RemoveEffectFile(flare);
    ParticleEmitter* second = SpawnParticleEffect(flare.c_str(), 4, 5, 6, 0.0f);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(systems.made.size(), 3u);
    EXPECT_EQ(systems.sprites[second->system], "flare.png");
    EXPECT_FLOAT_EQ(second->system->lifetime, 0.25f);
    EXPECT_EQ(second->system->active, 1);

    // Ended and pooled, an emitter serves the next effect of its name with its own system.
    ParticleSystem* ownSystem = second->system;
    End(second);
    ParticleEmitter* third = SpawnParticleEffect(flare.c_str(), 7, 8, 9, 0.0f);
    EXPECT_EQ(third, second);
    EXPECT_EQ(third->system, ownSystem);
    EXPECT_EQ(systems.made.size(), 3u);
    EXPECT_EQ(third->system->active, 1);
    EXPECT_EQ(third->desc.position, glm::vec3(7, 8, 9));
}

TEST_F(ParticleEffectsTest, APooledEmitterShowsOnlyTheSpriteOfItsEffect) {
    ParticleEmitter* firstFlare = SpawnParticleEffect(flare.c_str(), 0, 0, 0, 0.0f);
    ParticleEmitter* smokeEmitter = SpawnParticleEffect(smoke.c_str(), 0, 0, 0, 0.0f);
    ASSERT_NE(smokeEmitter, nullptr);
    End(smokeEmitter);
    // A cached name does not take the smoke emitter: a new emitter gets a flare system.
    ParticleEmitter* secondFlare = SpawnParticleEffect(flare.c_str(), 0, 0, 0, 0.0f);
    ASSERT_NE(secondFlare, nullptr);
    EXPECT_NE(secondFlare, smokeEmitter);
    EXPECT_EQ(systems.sprites[secondFlare->system], "flare.png");

    // A name seen for the first time takes the pool's first emitter with its new system.
    End(firstFlare);
    const std::string sparkName = Unique("TestSpark");
    WriteEffect(sparkName, "spark.png", "0.1");
    ParticleEmitter* spark = SpawnParticleEffect(sparkName.c_str(), 0, 0, 0, 0.0f);
    ASSERT_NE(spark, nullptr);
    EXPECT_EQ(spark, smokeEmitter);
    EXPECT_EQ(systems.sprites[spark->system], "spark.png");
    EXPECT_FLOAT_EQ(spark->system->lifetime, 0.1f);
}

TEST_F(ParticleEffectsTest, AMissingFileGivesNoEffectEveryTimeAndIsReportedOnce) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(SpawnParticleEffect("NoSuchEffect", 0, 0, 0, 0.0f), nullptr);
    EXPECT_EQ(SpawnParticleEffect("NoSuchEffect", 0, 0, 0, 0.5f), nullptr);
    const std::string messages = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(systems.made.empty());
    EXPECT_TRUE(Emitters().empty());
    EXPECT_EQ(level.particleCache.count("NoSuchEffect"), 0u);
    const size_t at = messages.find("NoSuchEffect");
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(messages.find("NoSuchEffect", at + 1), std::string::npos) << messages;
}

TEST_F(ParticleEffectsTest, ADurationAboveZeroMakesTheEmitterTimed) {
    ParticleEmitter* untimed = SpawnParticleEffect(flare.c_str(), 0, 0, 0, 0.0f);
    ParticleEmitter* timed = SpawnParticleEffect(flare.c_str(), 0, 0, 0, 0.5f);
    ASSERT_NE(timed, nullptr);
    EXPECT_EQ(untimed->timed, 0);
    EXPECT_EQ(timed->timed, 1);
    EXPECT_FLOAT_EQ(timed->duration, 0.5f);
    // A reused emitter takes the new run's timing.
    End(timed);
    EXPECT_EQ(SpawnParticleEffect(flare.c_str(), 0, 0, 0, 0.0f), timed);
    EXPECT_EQ(timed->timed, 0);
}

TEST_F(ParticleEffectsTest, AnOwnersLinkLapsesWhenItsEmitterEnds) {
    ParticleEmitter* emitter = SpawnParticleEffect(flare.c_str(), 0, 0, 0, 0.0f);
    const EmitterLink link(emitter);
    EXPECT_EQ(link.Get(), emitter);
    End(emitter);
    EXPECT_EQ(link.Get(), nullptr);
    ParticleEmitter* reused = SpawnParticleEffect(flare.c_str(), 0, 0, 0, 0.0f);
    ASSERT_EQ(reused, emitter);
    EXPECT_EQ(link.Get(), nullptr);  // the reused emitter belongs to its new owner
    EXPECT_EQ(EmitterLink(reused).Get(), reused);
}

TEST_F(ParticleEffectsTest, LevelEmittersEachGetTheirOwnRunningSystem) {
    const std::string path = "data/Particle/" + flare + ".xml";
    const std::string text =
        "<EmitterList><Emitter Name=\"A\" Path=\"" + path + "\" type=\"16\" PosX=\"1\" PosZ=\"3\"/>"
        "<Emitter Name=\"B\" Path=\"" + path + "\" type=\"16\"/>"
        "<Emitter Name=\"Gone\" Path=\"data/Particle/Missing.xml\" type=\"16\"/>"
        "<Emitter Name=\"NoType\" Path=\"" + path + "\"/>"
        "<Emitter Name=\"Far\" Path=\"" + path + "\" type=\"16\" PosX=\"1e30\"/>"
        "<Emitter Name=\"Lost\" Path=\"" + path + "\" type=\"16\" PosY=\"nan\"/></EmitterList>";
    level.document.Parse(text.c_str());
    level.document.SetValue("test.xml");
    g_EmitterWindDown = 1;
    testing::internal::CaptureStdout();
    level.LoadEmitterList();
    const std::string messages = testing::internal::GetCapturedStdout();
    EXPECT_NE(messages.find("[test.xml] Emitter \"Far\" (line 1) PosX \"1e30\""), std::string::npos) << messages;
    EXPECT_NE(messages.find("Emitter \"Lost\" (line 1) PosY \"nan\""), std::string::npos) << messages;
    EXPECT_EQ(g_EmitterWindDown, 0);  // a match start: nothing winds down
    ASSERT_EQ(Emitters().size(), 2u);
    EXPECT_EQ(systems.made.size(), 2u);
    EXPECT_TRUE(level.particleCache.empty());
    const ParticleEmitter& a = *static_cast<const ParticleEmitter*>(Emitters()[0]);
    EXPECT_EQ(a.desc.name, "A");
    EXPECT_EQ(a.desc.position, glm::vec3(1, 0, 3));
    EXPECT_EQ(a.timed, 0);
    EXPECT_EQ(a.system->active, 1);
    EXPECT_EQ(a.desc.renderInstance->visible, 0);
    EXPECT_NE(a.system, static_cast<const ParticleEmitter*>(Emitters()[1])->system);
}

}  // namespace

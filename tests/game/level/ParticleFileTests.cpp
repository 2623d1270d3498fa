/*
 * Feeds small particle XML texts to the reader, most of them parsed in memory through one helper,
 * and checks the settings that come back or the refusal. The valid text holds just the required
 * attributes; tests then rename, replace or add one attribute, so a failure points to that
 * attribute. Two tests go through real paths in the temporary folder to cover loading from disk.
 * Another writes settings into a particle system and reads them back, which ties the two
 * directions of the conversion together.
 */
#include "game/level/ParticleFile.h"

#include "engine/graphics/particles/ParticleSystem.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The seven required attributes without their element, so that a test can add more before closing
// it. Other tests search this text: each name needs a space before it, and the value "1.5" may
// occur only once.
const char* kRequired = R"(Texture="a.png" LifeTime="1.5" EmitRate="0.25" Scale="3" spawnOffset="2" RandLife="0.5" RScale="1")";

// Parses from memory, so no file is needed; "test.xml" is just the name that reports carry. An
// empty result means the reader refused the document.
std::optional<ParticleSettings> Read(const std::string& text) {
    TiXmlDocument document;
    document.Parse(text.c_str());
    return ReadParticleSettings(document, "test.xml");
}

TEST(ParticleFileTest, RequiredValuesAreReadAndOptionalOnesDefaultToZero) {
    const std::optional<ParticleSettings> settings = Read(std::string("<Particle ") + kRequired + "/>");
    // Stops the test here on an empty result, since the lines below dereference it.
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->texture, "a.png");
    EXPECT_FLOAT_EQ(settings->lifetime, 1.5f);
    // The attribute and field names differ: EmitRate fills launcherLifetime, Scale fills
    // startScale, RandLife fills randomLifetime and RScale fills randomScale.
    EXPECT_FLOAT_EQ(settings->launcherLifetime, 0.25f);
    EXPECT_FLOAT_EQ(settings->startScale, 3.0f);
    EXPECT_FLOAT_EQ(settings->spawnOffset, 2.0f);
    EXPECT_FLOAT_EQ(settings->randomLifetime, 0.5f);
    EXPECT_FLOAT_EQ(settings->randomScale, 1.0f);
    EXPECT_EQ(settings->velocity, glm::vec3(0.0f));
    EXPECT_EQ(settings->randomVelocity, glm::vec3(0.0f));
    EXPECT_EQ(settings->force, glm::vec3(0.0f));
    EXPECT_EQ(settings->tint, glm::vec4(0.0f));  // no Alpha: an invisible effect, as written
}

TEST(ParticleFileTest, OptionalVectorsAndColourGoToTheirFields) {
    // The element before the first Particle must be passed over, and the second Particle, which
    // lacks most required attributes, must not spoil the result.
    const std::optional<ParticleSettings> settings = Read(
        std::string("<Other/><Particle ") + kRequired +
        R"( VelX="1" VelY="2" VelZ="3" RVelX="4" RVelY="5" RVelZ="6" ForceX="7" ForceY="-8" ForceZ="9"
            ColorR="0.1" ColorG="0.2" ColorB="0.3" Alpha="0.4"/><Particle Texture="second.png"/>)");
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->texture, "a.png");  // the first Particle element counts
    EXPECT_EQ(settings->velocity, glm::vec3(1, 2, 3));
    EXPECT_EQ(settings->randomVelocity, glm::vec3(4, 5, 6));
    EXPECT_EQ(settings->force, glm::vec3(7, -8, 9));
    EXPECT_EQ(settings->tint, glm::vec4(0.1f, 0.2f, 0.3f, 0.4f));
}

TEST(ParticleFileTest, AMissingOrUnreadableRequiredValueFailsTheFile) {
    const std::string attributes[] = {"Texture", "LifeTime", "EmitRate", "Scale", "spawnOffset", "RandLife", "RScale"};
    for (const std::string& name : attributes) {
        std::string text = std::string("<Particle ") + kRequired + "/>";
        // The leading space keeps "Scale" from matching inside "RScale".
        const size_t at = text.find(" " + name + "=");
        ASSERT_NE(at, std::string::npos) << name;
        // Position at is the space, so at + 1 is where the name starts. Only the name changes:
        // Scale="3" becomes Missing="3", and the XML still parses.
        text.replace(at + 1, name.size(), "Missing");
        EXPECT_FALSE(Read(text)) << name;
    }
    std::string unreadable = std::string("<Particle ") + kRequired + "/>";
    // The five characters replaced are 1.5 and its two quotes, so LifeTime is present but holds no
    // number.
    unreadable.replace(unreadable.find("\"1.5\""), 5, "\"fast\"");
    EXPECT_FALSE(Read(unreadable));
    EXPECT_FALSE(Read("<Emitter/>"));
}

TEST(ParticleFileTest, ABadNumberRefusesTheFileWithAReport) {
    struct Case {
        const char* attribute;
        const char* value;
    };
    // These values are not finite, far too large, or outside the range of their attribute, such as
    // a negative RScale or an Alpha of 2. Both required and optional attributes are covered, as a
    // bad optional value must not fall back to zero.
    const Case cases[] = {
        {"Scale", "1e30"}, {"Scale", "nan"},     {"RScale", "-1"},      {"LifeTime", "inf"},
        {"EmitRate", "-0.5"}, {"RandLife", "1e9"}, {"spawnOffset", "-inf"}, {"VelX", "1e30"},
        {"RVelZ", "nan"},  {"ForceY", "-1e30"},  {"ColorR", "nan"},     {"Alpha", "2"},
    };
    for (const Case& c : cases) {
        std::string text = std::string("<Particle ") + kRequired + "/>";
        const std::string attribute = std::string(" ") + c.attribute + "=\"";
        const size_t at = text.find(attribute);
        // An optional attribute is not in the valid text yet, so it is added before the closing
        // "/>": VelX gives RScale="1" VelX="1e30"/>.
        if (at == std::string::npos) {
            text.insert(text.rfind("/>"), attribute + c.value + "\"");
        } else {
            // A required attribute keeps its place and only the text between its quotes changes,
            // so Scale="3" becomes Scale="1e30" and no attribute appears twice.
            const size_t start = at + attribute.size();
            text.replace(start, text.find('"', start) - start, c.value);
        }
        testing::internal::CaptureStdout();
        EXPECT_FALSE(Read(text)) << c.attribute << "=" << c.value;
        const std::string messages = testing::internal::GetCapturedStdout();
        const std::string reported =
            std::string("PARTICLE: [test.xml] Particle (line 1) ") + c.attribute + " \"" + c.value + "\"";
        EXPECT_NE(messages.find(reported), std::string::npos) << messages;
    }
}

TEST(ParticleFileTest, AFileThatDoesNotParseIsReportedUnderTheParticleLabel) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "ostravel-particle-broken.xml";
    // The temporary stream closes at the end of this statement, so the cut-off element is on disk
    // before the load.
    std::ofstream(file) << "<Particle Texture=\"a.png\"";
    testing::internal::CaptureStdout();
    EXPECT_FALSE(LoadParticleFile(file.string()));
    const std::string messages = testing::internal::GetCapturedStdout();
    // Searching backwards from position 0 can match only at the start, so the label must open the
    // output.
    EXPECT_EQ(messages.rfind("PARTICLE: [" + file.string() + "]", 0), 0u) << messages;
    std::filesystem::remove(file);
}

TEST(ParticleFileTest, SettingsWrittenIntoASystemComeBackUnchanged) {
    ParticleSettings settings;
    settings.texture = "data/texture/Particle/EMP.png";
    settings.lifetime = 0.6f;
    settings.launcherLifetime = 0.1f;
    settings.velocity = {1, 2, 3};
    settings.randomVelocity = {4, 5, 6};
    settings.startScale = 3.0f;
    settings.spawnOffset = 6.0f;
    settings.force = {0, -9, 0};
    settings.randomLifetime = 0.3f;
    settings.randomScale = 2.5f;
    settings.tint = {0.35f, 0.85f, 1.0f, 0.9f};
    ParticleSystem system;  // no GL objects: only the fields are used
    // The flag decides whether the system runs: false leaves active at 0, and true, further down,
    // sets it to 1. The spawn rate of 500 is not part of the settings.
    ApplyParticleSettings(settings, false, system);
    EXPECT_EQ(system.spawnRate, 500);
    EXPECT_EQ(system.active, 0);
    EXPECT_EQ(system.name, settings.texture);
    const ParticleSettings back = ReadSettingsFromSystem(system);
    EXPECT_EQ(back.texture, settings.texture);
    EXPECT_EQ(back.tint, settings.tint);
    EXPECT_EQ(back.force, settings.force);
    EXPECT_FLOAT_EQ(back.launcherLifetime, settings.launcherLifetime);
    EXPECT_FLOAT_EQ(back.randomScale, settings.randomScale);
    ApplyParticleSettings(settings, true, system);
    EXPECT_EQ(system.active, 1);
}

TEST(ParticleFileTest, AFolderOrMissingPathIsNotRead) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "ostravel-particle-folder.xml";
    // The folder exists and its name ends in .xml, so neither the ending nor the existence of a
    // path is enough for a load.
    std::filesystem::create_directories(folder);
    EXPECT_FALSE(LoadParticleFile(folder.string()));
    EXPECT_FALSE(LoadParticleFile("data/Particle/NoSuchEffect.xml"));
    std::filesystem::remove(folder);
}

}  // namespace

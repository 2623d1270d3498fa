// The level file readers on small documents, read into a level over a renderer that is never
// started (its asset lists, templates and instances are plain records) and a recording sound device.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/graphics/Lights.h"
#include "engine/graphics/assets/RenderInstance.h"
#include "game/level/LevelFile.h"
#include "game/match/MatchTimer.h"
#include "game/match/PowerUpManager.h"
#include "game/objects/LightObject.h"
#include "game/objects/Spawner.h"
#include "host/RecordingSoundDevice.h"
#include "tests/support/TestLevel.h"

namespace {

// Kinds whose files need not exist: skeletons and clips keep their names and count as loaded.
AssetLoaders NamesOnlyLoaders() {
    // Only the skeleton and clip loaders are replaced; the other kinds keep the loaders that
    // upload nothing.
    AssetLoaders loaders = NoUploadAssetLoaders();
    loaders.skeleton = [](const std::string& file, Skeleton& skeleton) {
        skeleton.file = file;
        return true;
    };
    loaders.animation = [](const std::string& file, Animation& animation) {
        animation.file = file;
        return true;
    };
    return loaders;
}

// A GameObject entry of `id` whose files are named after the id.
std::string Kind(int id, const std::string& extra = "Skeleton=\"0\"") {
    // Kind(42) names the files m42 and t42, which lets a test tell from a file name which entry it
    // came from. Skeleton="0" stands for no skeleton. An `extra` of the caller's own replaces that
    // default, so it has to bring its own Skeleton attribute.
    const std::string n = std::to_string(id);
    return "<GameObject id=\"" + n + "\" Model=\"m" + n + "\" Texture=\"t" + n + "\" " + extra + "/>";
}

// Every id a level needs, then `more`: templates 0 to 13 are the required ids in this order.
std::string RequiredKinds(const std::string& more = "") {
    // Id 1 comes after the required ids as template 14, a plain kind that instances in the tests
    // can refer to. Entries in `more` therefore start at template 15.
    std::string list = "<GameObjectList>";
    for (int32_t id : kRequiredObjectIds) list += Kind(id);
    return list + Kind(1) + more + "</GameObjectList>";
}

// Position, scale and specular values all differ, so a reader that mixes up two attributes is
// caught. `extra` may only add attributes that are not in the text yet, since XML allows a name
// once per element; to change one that is there, use WithValue.
std::string Instance(const std::string& name, int refId, int type, const std::string& extra = "") {
    return "<GameObjectInstance Name=\"" + name + "\" refId=\"" + std::to_string(refId) + "\" type=\"" +
           std::to_string(type) +
           "\" PosX=\"1\" PosY=\"2\" PosZ=\"3\" ScaleX=\"4\" ScaleY=\"5\" ScaleZ=\"6\" SpecularIntensity=\"7\""
           " SpecularPower=\"8\" SpecularRoughness=\"0.25\" " + extra + "/>";
}

// `entry` with `attribute` set to `value` (replaced, or added when the entry lacks it).
std::string WithValue(std::string entry, const std::string& attribute, const std::string& value) {
    // The leading space and the `="` make the whole name match. Without the space, a search for
    // Power would also hit the end of SpecularPower.
    const size_t at = entry.find(" " + attribute + "=\"");
    // The new attribute goes in front of the closing "/>", so the entry must be a self-closing
    // element. Without that ending, insert would throw.
    if (at == std::string::npos) return entry.insert(entry.rfind("/>"), " " + attribute + "=\"" + value + "\"");
    // The 3 skips the space, the equals sign and the opening quote. For PosX in ` PosX="1"` the
    // value starts 4 + 3 = 7 characters after `at`, and the text up to the next quote is replaced.
    const size_t start = at + attribute.size() + 3;
    return entry.replace(start, entry.find('"', start) - start, value);
}

// Gives each test a level whose asset loaders need no skeleton or clip files, and a power-up
// manager for the global that the game code reads. A test passes its XML text to Read, calls the
// level's loaders and then looks at the records they filled.
class LevelFileTest : public TestLevelFixture {
protected:
    // The base fixture is set up first, then its loaders are replaced; TearDown goes the other way
    // round. The global points to a member of this fixture, so it has to be reset before the
    // fixture is gone.
    void SetUp() override {
        TestLevelFixture::SetUp();
        renderer.assets.loaders = NamesOnlyLoaders();
        g_PowerUpManager = &powerUps;
    }
    void TearDown() override {
        g_PowerUpManager = nullptr;
        TestLevelFixture::TearDown();
    }

    // Some tests read several texts into the same level, so the document is emptied first. The
    // name is set after parsing and is what the reports show as [test.xml]. A failed ASSERT here
    // leaves only this helper, not the test that called it.
    void Read(const std::string& text) {
        level.document.Clear();
        level.document.Parse(text.c_str());
        ASSERT_FALSE(level.document.Error()) << level.document.ErrorDesc();
        level.document.SetValue("test.xml");
    }

    const ObjectTemplate& TemplateAt(size_t index) { return *renderer.assets.objectTemplates.at(index); }
    // The files of a template's clips in the order of their clip numbers.
    std::vector<std::string> ClipsOf(size_t index) {
        std::vector<std::string> files;
        for (const Animation* clip : TemplateAt(index).animations) files.push_back(clip->file);
        return files;
    }
    const ObjectList& List(ObjectCategory category) { return level.objectLists.Active(category); }

    PowerUpManager powerUps;
};

// The numbers in refId are positions in the template list, not GameObject ids, and a number counts
// only once a comma ends it.
TEST_F(LevelFileTest, RefIdListsNameTemplatePositionsEachEndedByAComma) {
    struct Case {
        const char* refId;
        std::vector<size_t> withClip;
    };
    // `withClip` holds the template positions that must receive the clip. In "007,x," the leading
    // zeros are dropped and x, having no digits, counts as 0. In "-1,20," both numbers lie outside
    // positions 0 to 14, so no template gets a clip.
    const Case cases[] = {
        {"2,5", {2}},         // the number after the last comma is ignored
        {"2,5,", {2, 5}},
        {"", {}},
        {",", {0}},           // no digits give 0
        {"007,x,", {7, 0}},
        {"99999999999999999999,3,", {3}},  // any length parses; out of range is reported and skipped
        {"-1,20,", {}},
    };
    for (const Case& c : cases) {
        // Templates and the id table are emptied together, because the table holds positions in
        // the template list. Entries from the round before would otherwise take the first
        // positions and the count of 15 would not hold.
        renderer.ClearObjectTemplates();
        level.templates.clear();
        Read(RequiredKinds() + "<AnimationList><Animation id=\"0\" refId=\"" + c.refId + "\" Dir=\"clip\"/></AnimationList>");
        level.LoadGameProperties();
        ASSERT_EQ(renderer.assets.objectTemplates.size(), 15u);
        for (size_t t = 0; t < 15; ++t) {
            // Every template is checked, not just the listed ones, so a clip that lands on a wrong
            // template is found as well.
            const bool expected = std::find(c.withClip.begin(), c.withClip.end(), t) != c.withClip.end();
            EXPECT_EQ(TemplateAt(t).animations.size(), expected ? 1u : 0u) << c.refId << " template " << t;
        }
    }
}

// The clip number comes from the order of the entries; the id of 9 plays no part. The element name
// inside the list does not matter either, as the Other entry is read too, but a second
// AnimationList is not. Template 4 gets both clips, while "second" is the first clip of template
// 6.
TEST_F(LevelFileTest, AnimationEntriesGiveClipNumbersInFileOrder) {
    Read(RequiredKinds() +
         "<AnimationList><Animation id=\"9\" refId=\"4,\" Dir=\"first\"/><Other refId=\"4,6,\" Dir=\"second\"/>"
         "</AnimationList><AnimationList><Animation refId=\"4,\" Dir=\"ignored\"/></AnimationList>");
    level.LoadGameProperties();
    EXPECT_EQ(ClipsOf(4), (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(ClipsOf(6), (std::vector<std::string>{"second"}));
    EXPECT_EQ(renderer.assets.animations.size(), 2u);  // each file loaded once
}

// Six entries give six templates: ids 40, 41, 42, 40 again, one without an id, and 43. The id
// table ends up with four ids, as the repeated one and the missing one add nothing to it.
TEST_F(LevelFileTest, ObjectKindsBecomeTemplatesInFileOrder) {
    Read("<GameObjectList>" + Kind(40, "Skeleton=\"0\" Emissive=\"0\"") + Kind(41, "Skeleton=\"0\"") +
         Kind(42, "Skeleton=\"bones.skel\" Emissive=\"glow.png\"") + Kind(40, "Skeleton=\"0\"") +
         "<GameObject Model=\"m\" Texture=\"t\" Skeleton=\"0\"/>" + Kind(43) + "</GameObjectList>");
    level.LoadGameProperties();
    ASSERT_EQ(renderer.assets.objectTemplates.size(), 6u);
    const AssetStore& assets = renderer.assets;
    // Emissive="0" in template 0 and no Emissive at all in template 1 both lead to the black
    // texture.
    EXPECT_EQ(assets.emissiveTextures[TemplateAt(0).emissive]->file, "data/texture/BlackEmissive.tga");
    EXPECT_EQ(assets.emissiveTextures[TemplateAt(1).emissive]->file, "data/texture/BlackEmissive.tga");
    EXPECT_EQ(assets.emissiveTextures[TemplateAt(2).emissive]->file, "glow.png");
    // An index of -1 marks a template without a skeleton. Otherwise the template holds an index
    // into the store's list, which is why the next lines check it before using it.
    EXPECT_EQ(TemplateAt(0).skeleton, -1);
    ASSERT_GE(TemplateAt(2).skeleton, 0);
    EXPECT_EQ(assets.skeletons[TemplateAt(2).skeleton]->file, "bones.skel");
    EXPECT_EQ(assets.models[TemplateAt(2).model]->file, "m42");
    EXPECT_EQ(assets.textures[TemplateAt(2).texture]->file, "t42");
    EXPECT_EQ(level.templates.at(40), 0);  // a repeated id keeps the first entry's template
    EXPECT_EQ(level.templates.at(43), 5);  // an entry without an id still takes its position
    EXPECT_EQ(level.templates.size(), 4u);
    // The document declares only ids 40 to 43, so the ids a level requires are absent even though
    // every entry was read.
    EXPECT_FALSE(HasRequiredObjectIds(level));
}

TEST_F(LevelFileTest, GamePropertiesSetTheRendererAndKeepWhatIsMissing) {
    // The light is put in place before loading, because the loader writes the direction and
    // colours into it.
    renderer.directionalLight = MakeObject<DirectionalLight>();
    // Set to a value other than the file's, so that 2.5 can only come from the load.
    g_PrepTime = 0.0f;
    Read("<GameProperties prepTime=\"2.5\" roundTime=\"45\" exposure=\"1.3\" directionX=\"-1\" directionY=\"-2\""
         " directionZ=\"-3\" AmbientR=\"0.1\" AmbientG=\"0.2\" AmbientB=\"0.3\" AIntensity=\"0.4\" DiffuseR=\"0.5\""
         " DiffuseG=\"0.6\" DIntensity=\"0.8\" BloomDisplay=\"1\" LuminanceLimit=\"0.9\" FilterSize=\"2\""
         " SampleSize=\"5\" BlurPasses=\"3\" WeightA=\"0.1\" WeightB=\"0.2\" WeightC=\"fast\"/>");
    // The file has no DiffuseB, so the blue part must keep its value. It has to be noted before
    // the load, which writes the colour to the same light.
    const float diffuseBlue = renderer.directionalLight->diffuseColor.b;
    level.LoadGameProperties();
    const DirectionalLight& light = *renderer.directionalLight;
    EXPECT_FLOAT_EQ(g_PrepTime, 2.5f);
    EXPECT_FLOAT_EQ(g_RoundTime, 45.0f);
    EXPECT_FLOAT_EQ(renderer.exposure, 1.3f);
    EXPECT_EQ(light.direction, glm::vec3(-1, -2, -3));
    // The file gives no alpha; the directional light's colours get 1.
    EXPECT_EQ(light.ambientColor, glm::vec4(0.1f, 0.2f, 0.3f, 1.0f));
    EXPECT_FLOAT_EQ(light.ambientIntensity, 0.4f);
    EXPECT_EQ(light.diffuseColor, glm::vec4(0.5f, 0.6f, diffuseBlue, 1.0f));
    EXPECT_FLOAT_EQ(light.diffuseIntensity, 0.8f);
    EXPECT_FLOAT_EQ(renderer.luminanceLimit, 0.9f);
    EXPECT_FLOAT_EQ(renderer.bloomFilterSize, 2.0f);
    EXPECT_EQ(renderer.bloomSampleCount, 5);
    EXPECT_EQ(renderer.bloomPasses, 3);
    EXPECT_FLOAT_EQ(renderer.bloomWeights[1], 0.2f);
    EXPECT_FLOAT_EQ(renderer.bloomWeights[2], 1.0f);  // unreadable: kept
}

TEST_F(LevelFileTest, BadGamePropertiesAreReportedAndTakeTheGamesDefaults) {
    struct Case {
        const char* attributes;  // the broken values, with good ones for the rest
        const char* reported;    // attribute and value the report names
    };
    // The values fail in different ways: not finite, outside the range, too large for an integer,
    // or not a number at all. The direction (0, 0, 0) is special, since each part is a good number
    // and only the whole has no length; the report therefore names the vector, not one attribute.
    const Case cases[] = {
        {"prepTime=\"nan\"", "prepTime \"nan\""},
        {"prepTime=\"1e30\"", "prepTime \"1e30\""},
        {"prepTime=\"-2\"", "prepTime \"-2\""},
        {"exposure=\"inf\"", "exposure \"inf\""},
        {"exposure=\"0\"", "exposure \"0\""},
        {"directionY=\"nan\"", "directionY \"nan\""},
        {"directionX=\"0\" directionY=\"0\" directionZ=\"0\"", "direction (0, 0, 0)"},
        {"AmbientR=\"1e30\"", "AmbientR \"1e30\""},
        {"DIntensity=\"-inf\"", "DIntensity \"-inf\""},
        {"SampleSize=\"99999999999\"", "SampleSize \"99999999999\""},
        {"BlurPasses=\"9\"", "BlurPasses \"9\""},
        {"WeightC=\"fast\"", "WeightC \"fast\""},
    };
    const DirectionalLight defaultLight;
    for (const Case& c : cases) {
        // Each case starts from a new light and from 9 for prep time and exposure, so nothing
        // carries over from the case before.
        renderer.directionalLight = MakeObject<DirectionalLight>();
        DirectionalLight& light = *renderer.directionalLight;
        light.direction = glm::vec3(1.0f);
        g_PrepTime = 9.0f;
        renderer.exposure = 9.0f;
        Read(std::string("<GameProperties ") + c.attributes + "/>");
        // Capturing starts after Read, so the text holds only what the load itself reports.
        testing::internal::CaptureStdout();
        level.LoadGameProperties();
        const std::string messages = testing::internal::GetCapturedStdout();
        EXPECT_NE(messages.find("[test.xml] GameProperties (line 1) "), std::string::npos) << messages;
        EXPECT_NE(messages.find(c.reported), std::string::npos) << messages;
        // These checks run in all cases, whichever attribute was bad, so that one bad value cannot
        // upset another setting either.
        EXPECT_TRUE(std::isfinite(g_PrepTime) && g_PrepTime >= 0.0f && g_PrepTime < 1000.0f) << c.attributes;
        EXPECT_GT(renderer.exposure, 0.0f) << c.attributes;
        EXPECT_TRUE(std::isfinite(renderer.exposure)) << c.attributes;
        // A direction without length could not be normalised.
        EXPECT_GT(glm::length(light.direction), 0.0f) << c.attributes;
        EXPECT_TRUE(std::isfinite(light.direction.y)) << c.attributes;
        EXPECT_LT(light.ambientColor.r, 1000.0f) << c.attributes;
        EXPECT_TRUE(std::isfinite(light.diffuseIntensity)) << c.attributes;
        // The limits are 7 samples and 8 passes, so the 9 of the BlurPasses case is the first
        // value too many.
        EXPECT_LE(renderer.bloomSampleCount, 7) << c.attributes;
        EXPECT_LE(renderer.bloomPasses, 8) << c.attributes;
    }
    // The bad value's place is taken by the game's own default, not by what was there before.
    Read("<GameProperties prepTime=\"nan\" exposure=\"inf\" directionY=\"nan\" BlurPasses=\"-1\"/>");
    // The loop leaves prep time at 9, as its last case spoils only WeightC. The 3 expected below
    // can therefore not be a leftover.
    level.LoadGameProperties();
    EXPECT_FLOAT_EQ(g_PrepTime, 3.0f);
    EXPECT_FLOAT_EQ(renderer.exposure, kDefaultExposure);
    EXPECT_FLOAT_EQ(renderer.directionalLight->direction.y, defaultLight.direction.y);
    EXPECT_EQ(renderer.bloomPasses, kDefaultBloomPasses);
}

// One bad number drops the whole entry, and reading goes on with the next one. Game properties
// differ: there a bad value is replaced by a default and the rest is used.
TEST_F(LevelFileTest, AnEntryWithABadNumberIsReportedAndSkipped) {
    struct Case {
        const char* section;
        std::string entry;
        const char* reported;  // attribute and value the report names
    };
    // A sound light without a position. Cases that spoil PosX, DiffuseG or AttentuationB thus add
    // the attribute instead of replacing it.
    const std::string light = "<Light type=\"8\" AIntensity=\"0.1\" DIntensity=\"1\" AttentuationA=\"1\"/>";
    // 10 << 20 is 10 * 1048576 = 10485760 characters, the size that the report must give in place
    // of the full name.
    const std::string hugeName(10u << 20, 'N');
    const Case cases[] = {
        {"GameObjectInstanceList", WithValue(Instance("Spawn", 1, 5), "PosX", "nan"), "PosX \"nan\""},
        {"GameObjectInstanceList", WithValue(Instance("Rock", 1, 0), "ScaleY", "1e30"), "ScaleY \"1e30\""},
        {"GameObjectInstanceList", WithValue(Instance("Flat", 1, 0), "ScaleZ", "0"), "ScaleZ \"0\""},
        {"GameObjectInstanceList", WithValue(Instance("Spun", 1, 0), "RotY", "inf"), "RotY \"inf\""},
        {"GameObjectInstanceList", WithValue(Instance("Shiny", 1, 0), "SpecularR", "-1"), "SpecularR \"-1\""},
        {"GameObjectInstanceList", WithValue(Instance("Glossy", 1, 0), "SpecularRoughness", "nan"),
         "SpecularRoughness \"nan\""},
        // 2^32 + 1 read as an int would wrap to GameObject id 1
        {"GameObjectInstanceList",
         "<GameObjectInstance Name=\"Wrapped\" refId=\"4294967297\" type=\"0\" PosX=\"0\" PosY=\"0\" PosZ=\"0\""
         " ScaleX=\"1\" ScaleY=\"1\" ScaleZ=\"1\" SpecularIntensity=\"1\" SpecularPower=\"1\" SpecularRoughness=\"1\"/>",
         "refId \"4294967297\""},
        {"GameObjectInstanceList", WithValue(Instance(hugeName, 1, 0), "PosZ", "-inf"), "(10485760 bytes)"},
        {"LightList", WithValue(light, "PosX", "1e30"), "PosX \"1e30\""},
        {"LightList", WithValue(light, "DiffuseG", "nan"), "DiffuseG \"nan\""},
        {"LightList", "<Light type=\"8\" AIntensity=\"inf\" DIntensity=\"1\"/>", "AIntensity \"inf\""},
        {"LightList", WithValue(light, "AttentuationB", "-inf"), "AttentuationB \"-inf\""},
    };
    for (const Case& c : cases) {
        // Objects, templates and the id table are all emptied, since the object count below must
        // cover this case alone.
        level.Clear();
        renderer.ClearObjectTemplates();
        level.templates.clear();
        const std::string section = c.section;
        // A good entry follows the bad one in the same list, which shows that the reader skips the
        // bad entry instead of stopping there.
        const std::string kept = section == "LightList" ? WithValue(light, "PosX", "5") : Instance("Kept", 1, 0);
        Read(RequiredKinds() + "<" + section + ">" + c.entry + kept + "</" + section + ">");
        level.LoadGameProperties();
        testing::internal::CaptureStdout();
        // Both readers run in every case. The one whose list is not in the document adds nothing,
        // so the count of one object holds for instances and lights alike.
        level.LoadObjectInstances();
        level.LoadLightList();
        const std::string messages = testing::internal::GetCapturedStdout();
        size_t objects = 0;
        // Adds up all categories, because an entry goes to the list of its type: a wrongly
        // accepted spawner would not show up among the plain objects.
        for (const ObjectList& list : level.objectLists.active) objects += list.size();
        EXPECT_EQ(objects, 1u) << c.reported;  // only the good entry after it
        // The Spawn case must not leave a spawn point behind, even though its object was dropped.
        EXPECT_TRUE(level.spawnPoints.empty()) << c.reported;
        EXPECT_NE(messages.find("[test.xml] "), std::string::npos) << messages;
        // Only the first 400 characters go into the failure text, so a report that was not cut
        // does not flood the test log.
        EXPECT_NE(messages.find(c.reported), std::string::npos) << c.reported << ": " << messages.substr(0, 400);
        EXPECT_NE(messages.find("skipped"), std::string::npos) << messages.substr(0, 400);
        EXPECT_LT(messages.size(), 1000u) << c.reported;  // a long value is cut
    }
}

// Each of the six instances has a type of its own and must land alone in its category. The type
// decides visibility, shadows and blending; the file has no say in these.
TEST_F(LevelFileTest, InstancesGetTheRenderSettingsOfTheirType) {
    Read(RequiredKinds(Kind(50)) + "<GameObjectInstanceList>" + Instance("Rock", 50, 0, "SpecularR=\"0.5\" RotY=\"90\"") +
         Instance("Box", 1, 4) + Instance("Pad", 50, 11) + Instance("Board", 50, 19) + Instance("Ghostly", 50, 15) +
         Instance("Hill", 50, 18) + "</GameObjectInstanceList>");
    level.LoadGameProperties();
    level.LoadObjectInstances();
    ASSERT_EQ(List(ObjectCategory::Objects).size(), 1u);
    const BasicObject& rock = *List(ObjectCategory::Objects)[0];
    EXPECT_EQ(rock.desc.name, "Rock");
    EXPECT_EQ(rock.desc.position, glm::vec3(1, 2, 3));
    EXPECT_EQ(rock.desc.scale, glm::vec3(4, 5, 6));
    // RotY is the only angle given, and the missing ones read as 0. The specular colour below
    // works the same way: SpecularR alone gives (0.5, 0, 0, 0).
    EXPECT_EQ(rock.desc.rotation, glm::vec3(0, 90, 0));
    const RenderInstance& rockLook = *rock.desc.renderInstance;
    // Id 50 was passed as `more`, so the id table takes it to template 15, after the 14 required
    // kinds and id 1.
    EXPECT_EQ(rockLook.objectTemplate, renderer.assets.objectTemplates[level.templates.at(50)].get());
    EXPECT_EQ(rockLook.specularColour, glm::vec4(0.5f, 0, 0, 0));
    EXPECT_FLOAT_EQ(rockLook.specularIntensity, 7.0f);
    EXPECT_FLOAT_EQ(rockLook.specularPower, 8.0f);
    EXPECT_FLOAT_EQ(rockLook.roughness, 0.25f);
    EXPECT_EQ(rockLook.castShadow, 1);

    struct Expected {
        ObjectCategory category;
        uint8_t visible, castShadow, blended;
        float alpha, specularPower;
    };
    // Two categories do not take the SpecularPower of 8 from the file. They are compared with an
    // untouched RenderInstance, so the test follows if that default changes.
    const RenderInstance defaults;
    const Expected expected[] = {
        {ObjectCategory::Walls, 0, 0, 0, 1.0f, 8.0f},
        {ObjectCategory::PowerUpSpawners, 1, 0, 1, 0.0f, defaults.specularPower},
        {ObjectCategory::AnimatedUVObjects, 1, 0, 1, 1.0f, 8.0f},
        {ObjectCategory::PlayerWalls, 0, 0, 0, 1.0f, defaults.specularPower},
        {ObjectCategory::NoShadowObjects, 1, 0, 0, 1.0f, 8.0f},
    };
    for (const Expected& e : expected) {
        ASSERT_EQ(List(e.category).size(), 1u) << static_cast<int>(e.category);
        const RenderInstance& look = *List(e.category)[0]->desc.renderInstance;
        EXPECT_EQ(look.visible, e.visible) << static_cast<int>(e.category);
        EXPECT_EQ(look.castShadow, e.castShadow) << static_cast<int>(e.category);
        // Casting and receiving shadows go together in these categories, so one expected value
        // serves for both.
        EXPECT_EQ(look.isReceiver, e.castShadow) << static_cast<int>(e.category);
        EXPECT_EQ(look.blended, e.blended) << static_cast<int>(e.category);
        EXPECT_FLOAT_EQ(look.colour.a, e.alpha) << static_cast<int>(e.category);
        EXPECT_FLOAT_EQ(look.specularPower, e.specularPower) << static_cast<int>(e.category);
    }
}

// Only Unknown fails on its refId, as no GameObject entry has id 77. The other bad entries refer
// to declared ids and are refused for their type, or for having none.
TEST_F(LevelFileTest, BadInstancesAreReportedAndSkipped) {
    Read(RequiredKinds() + "<GameObjectInstanceList>" + Instance("Stray", 2, 1) + Instance("Orphan", 15, 3) +
         Instance("Lamp", 1, 8) + Instance("Smoke", 1, 16) + Instance("Unknown", 77, 0) + Instance("Odd", 1, 2) +
         Instance("Far", 1, 25) + "<GameObjectInstance Name=\"NoType\" refId=\"1\"/>" + Instance("Kept", 1, 0) +
         "</GameObjectInstanceList>");
    level.LoadGameProperties();
    testing::internal::CaptureStdout();
    level.LoadObjectInstances();
    const std::string messages = testing::internal::GetCapturedStdout();
    size_t objects = 0;
    for (const ObjectList& list : level.objectLists.active) objects += list.size();
    // The total also covers NoType, which is not among the names looked for in the messages below.
    EXPECT_EQ(objects, 1u);
    EXPECT_EQ(List(ObjectCategory::Objects).at(0)->desc.name, "Kept");
    for (const char* name : {"Stray", "Orphan", "Lamp", "Smoke", "Unknown", "Odd", "Far"}) {
        EXPECT_NE(messages.find(std::string("instance ") + name), std::string::npos) << name;
    }
    EXPECT_NE(messages.find("[test.xml]"), std::string::npos);
}

// Types 9 and 10 have lists of their own, and neither object may end up among the plain ones.
TEST_F(LevelFileTest, PickupAndPulseInstancesGetTheirFullRecords) {
    Read(RequiredKinds() + "<GameObjectInstanceList>" + Instance("Pickup", 1, 9) + Instance("Pulse", 1, 10) +
         "</GameObjectInstanceList>");
    level.LoadGameProperties();
    level.LoadObjectInstances();
    ASSERT_EQ(List(ObjectCategory::PowerUps).size(), 1u);
    ASSERT_EQ(List(ObjectCategory::Emps).size(), 1u);
    EXPECT_EQ(List(ObjectCategory::PowerUps)[0]->desc.name, "Pickup");
    EXPECT_EQ(List(ObjectCategory::Emps)[0]->desc.renderInstance->castShadow, 0);
}

// The position in the file becomes a spawn point of the level, while the spawner object itself
// waits at the parking spot.
TEST_F(LevelFileTest, SpawnersKeepFileOrderAndAreParked) {
    Read(RequiredKinds() + "<GameObjectInstanceList>" +
         "<GameObjectInstance Name=\"S0\" refId=\"1\" type=\"5\" PosX=\"-150\" PosY=\"0\" PosZ=\"9\" ScaleX=\"1\""
         " ScaleY=\"1\" ScaleZ=\"1\" SpecularIntensity=\"1\" SpecularPower=\"1\" SpecularRoughness=\"1\"/>" +
         Instance("Rock", 1, 0) +
         "<Next Name=\"S1\" refId=\"1\" type=\"5\" PosX=\"150\" PosY=\"0\" PosZ=\"-9\" ScaleX=\"1\" ScaleY=\"1\""
         " ScaleZ=\"1\" SpecularIntensity=\"1\" SpecularPower=\"1\" SpecularRoughness=\"1\"/>" +
         "</GameObjectInstanceList>");
    level.LoadGameProperties();
    level.LoadObjectInstances();
    // Spawn points come in file order, and the position of the Rock between the two is not among
    // them.
    EXPECT_EQ(level.spawnPoints, (std::vector<glm::vec3>{{-150, 0, 9}, {150, 0, -9}}));
    const ObjectList& spawners = List(ObjectCategory::Spawners);
    ASSERT_EQ(spawners.size(), 2u);
    for (size_t i = 0; i < spawners.size(); ++i) {
        // The index counts spawners only: S1 is the third entry of the file but gets index 1. The
        // cast is unchecked and relies on this list holding nothing but Spawner objects.
        EXPECT_EQ(static_cast<const Spawner*>(spawners[i])->index, i);
        EXPECT_EQ(spawners[i]->desc.position, kParkingSpot);
        EXPECT_EQ(spawners[i]->desc.renderInstance->castShadow, 0);
    }
}

// One light of type 3 and five of type 8 are read, so both types have to arrive in the same list.
TEST_F(LevelFileTest, LightsStandWhereTheFileSaysInTheLightsOwnAxes) {
    Read(RequiredKinds() + "<LightList>"
         "<Light type=\"3\" AmbientG=\"0.5\" AmbientB=\"0.25\" AIntensity=\"0.1\" DiffuseR=\"1\" DiffuseG=\"0.8\""
         " DiffuseB=\"0.6\" DIntensity=\"2\" AttentuationA=\"1\" AttentuationB=\"0.01\" AttentuationC=\"0.001\""
         " PosX=\"1\" PosY=\"2\" PosZ=\"3\"/>"
         "<Light type=\"8\" AIntensity=\"0\" DIntensity=\"1\"/><Light type=\"8\" AIntensity=\"0\" DIntensity=\"1\"/>"
         "<Light type=\"8\" AIntensity=\"0\" DIntensity=\"1\"/><Light type=\"8\" AIntensity=\"0\" DIntensity=\"1\"/>"
         "<Light type=\"8\" AIntensity=\"0\" DIntensity=\"1\"/></LightList>");
    level.LoadGameProperties();
    level.LoadLightList();
    const ObjectList& lights = List(ObjectCategory::Lights);
    ASSERT_EQ(lights.size(), 6u);  // all loaded; the lit programs upload the first five
    ASSERT_EQ(renderer.pointLights.size(), 6u);
    LightObject& first = *static_cast<LightObject*>(lights[0]);
    // The renderer keeps a pointer to the light inside the object, not a copy. The object must
    // therefore live for as long as the renderer lists its light.
    EXPECT_EQ(renderer.pointLights[0], &first.light);
    EXPECT_EQ(first.desc.name, "Light");
    // The type from the file is kept, although the object is listed under Lights like those of
    // type 8.
    EXPECT_EQ(first.desc.type, static_cast<ObjectType>(3));
    EXPECT_EQ(first.desc.renderInstance->visible, 0);
    EXPECT_EQ(first.light.ambientColor, glm::vec4(0.0f, 0.5f, 0.25f, 0.0f));  // no AmbientR: red 0
    // Alpha stays 0 here, unlike the colours of the directional light, which get 1.
    EXPECT_EQ(first.light.diffuseColor, glm::vec4(1.0f, 0.8f, 0.6f, 0.0f));
    EXPECT_FLOAT_EQ(first.light.ambientIntensity, 0.1f);
    EXPECT_FLOAT_EQ(first.light.diffuseIntensity, 2.0f);
    EXPECT_EQ(glm::vec3(first.light.attenuationConstant, first.light.attenuationLinear, first.light.attenuationExponent),
              glm::vec3(1.0f, 0.01f, 0.001f));
    // Update turns the object's position into the light's axes: x takes the old z, y the old x,
    // and z the old y negated. So (1, 2, 3) becomes (3, 1, -2). The light's position is checked
    // only after this call, while desc.position keeps the file's axes.
    first.Update();
    EXPECT_EQ(first.light.position, glm::vec3(3, 1, -2));

    // Deactivate takes the light off the renderer's list, which goes from 6 to 5. Calling it twice
    // must not remove a light that belongs to another object.
    first.Deactivate();
    first.Deactivate();  // the second finds nothing to remove
    EXPECT_EQ(renderer.pointLights.size(), 5u);
    EXPECT_EQ(lights.size(), 6u);  // the light object stays listed, unparked
    EXPECT_EQ(first.desc.position, glm::vec3(1, 2, 3));
}

TEST_F(LevelFileTest, SoundsArePlacedUnderTheirNamesReplacingEarlierOnes) {
    // The device lives only as long as this test, so the global must not point to it any longer
    // than that.
    host::RecordingSoundDevice device;
    ASSERT_TRUE(device.Open(8));
    g_AudioSystem = &device;
    g_SoundMap.clear();
    Read("<SoundList><Sound id=\"0\" name=\"Hit\" path=\"a.wav\"/><Sound name=\"BGM\" path=\"b.mp3\"/>"
         "<Other name=\"Hit\" path=\"c.wav\"/><Sound name=\"NoPath\"/></SoundList>");
    // Four entries give three sounds, as the one without a path is not opened. The second Hit
    // replaces the first, whose sound must be released, and again the element name Other makes no
    // difference.
    level.LoadSoundList();
    // Reset before the first check, because a failing ASSERT leaves the test at once and the
    // global would then point to a destroyed device.
    g_AudioSystem = nullptr;
    ASSERT_EQ(device.sounds.size(), 3u);
    EXPECT_TRUE(device.sounds[0].released);
    EXPECT_EQ(device.sounds[2].path, "c.wav");
    EXPECT_EQ(g_SoundMap.size(), 2u);
    // The map holds numbers counted from 1: sounds[2], the c.wav opened last, is number 3.
    EXPECT_EQ(g_SoundMap.at("Hit"), 3u);
    g_SoundMap.clear();
}

// The 2 is overwritten by the 5, and the entry without MaxNumber changes nothing. 4294967298 is
// 2^32 + 2, so cut to 32 bits it would pass for a harmless 2; it has to be refused by its full
// value.
TEST_F(LevelFileTest, TheLastPowerUpInfoGivesTheLimit) {
    Read("<PowerUps><Info MaxNumber=\"2\"/><Info MaxNumber=\"5\"/><Info/><Info MaxNumber=\"-1\"/>"
         "<Info MaxNumber=\"4294967298\"/></PowerUps>");
    testing::internal::CaptureStdout();
    level.LoadPowerUpSettings();
    const std::string messages = testing::internal::GetCapturedStdout();
    EXPECT_EQ(powerUps.maxNumber, 5);  // the bad limits after it are reported and change nothing
    EXPECT_NE(messages.find("MaxNumber \"-1\""), std::string::npos) << messages;
    EXPECT_NE(messages.find("MaxNumber \"4294967298\""), std::string::npos) << messages;
}

// The loaders may still be called after a failed read. They find no entries and leave the lists
// empty, so it is the check for the required ids that tells such a level from a usable one.
TEST_F(LevelFileTest, AFileThatCannotBeReadLeavesAnEmptyLevel) {
    EXPECT_FALSE(LoadLevelDocument(level, "data/level/NoSuchLevel.xml"));
    level.LoadGameProperties();
    level.LoadObjectInstances();
    EXPECT_TRUE(renderer.assets.objectTemplates.empty());
    EXPECT_FALSE(HasRequiredObjectIds(level));
}

// The one model or skeleton file of a case that does not load; every other file loads.
std::string& BrokenAsset() {
    // Static, because the loader lambdas capture nothing and look the name up at each call. The
    // test can thus change the file between cases without building new loaders.
    static std::string file;
    return file;
}

AssetLoaders AllButOneLoaders() {
    AssetLoaders loaders = NamesOnlyLoaders();
    // The outcome is stored in the record's `loaded` field as well as returned, and the file name
    // is kept even on failure so that a message can name it.
    loaders.model = [](const std::string& file, Model& model) {
        model.file = file;
        model.loaded = file != BrokenAsset();
        return model.loaded != 0;
    };
    loaders.skeleton = [](const std::string& file, Skeleton& skeleton) {
        skeleton.file = file;
        skeleton.loaded = file != BrokenAsset();
        return skeleton.loaded != 0;
    };
    return loaders;
}

// The players and ghosts cannot be left out of a match: their models and skeletons must load.
TEST_F(LevelFileTest, AMatchNeedsItsCharactersModelsAndSkeletons) {
    std::string kinds = "<GameObjectList>";
    // Ids 15 to 18 share one skeleton file, and ids 2 and 12 to 14 share another. One broken
    // skeleton thus concerns four kinds at once, whereas each kind has a model of its own.
    for (int32_t id : kRequiredObjectIds) {
        const bool ghost = id >= 15 && id <= 18;
        const bool player = id == 2 || (id >= 12 && id <= 14);
        kinds += Kind(id, ghost ? "Skeleton=\"ghost.skel\"" : player ? "Skeleton=\"player.skel\"" : "Skeleton=\"0\"");
    }
    Read(kinds + "</GameObjectList>");
    struct Case {
        const char* broken;
        bool complete;
        const char* message;
    };
    // For a shared skeleton the message names the first kind that uses it, 2 for the players and
    // 15 for the ghosts.
    const Case cases[] = {
        {"", true, ""},
        {"m2", false, "Level error: [test.xml] the model [m2] of GameObject 2 (a player or ghost) did not load"},
        {"player.skel", false, "the skeleton [player.skel] of GameObject 2 (a player or ghost) did not load"},
        {"m18", false, "the model [m18] of GameObject 18 (a player or ghost) did not load"},
        {"ghost.skel", false, "the skeleton [ghost.skel] of GameObject 15 (a player or ghost) did not load"},
        {"m8", true, ""},  // the laser's head is not a character
    };
    // Takes the place of the loaders from SetUp, under which every skeleton counts as loaded.
    renderer.assets.loaders = AllButOneLoaders();
    for (const Case& c : cases) {
        // The whole store is emptied, not just the templates. A file is loaded once and then
        // shared, so a model kept from the last case would not go through the loader again.
        renderer.assets.DeleteAll();
        level.templates.clear();
        // Has to be set before LoadGameProperties, since the loaders compare names while that call
        // runs.
        BrokenAsset() = c.broken;
        level.LoadGameProperties();
        // The ids are complete in every case, even when a file fails to load. Missing ids and
        // missing files are found by two separate checks.
        ASSERT_TRUE(HasRequiredObjectIds(level));
        testing::internal::CaptureStdout();
        EXPECT_EQ(HasLoadedCharacters(level), c.complete) << c.broken;
        const std::string output = testing::internal::GetCapturedStdout();
        // A complete set must print nothing, so a broken file of another kind gives no message
        // from this check.
        if (c.complete) {
            EXPECT_EQ(output, "") << c.broken;
        } else {
            EXPECT_NE(output.find(c.message), std::string::npos) << output;
            // A file shared by four kinds is named once.
            EXPECT_EQ(output.find(c.broken), output.rfind(c.broken)) << output;
        }
    }
    // The name outlives the test, so it is emptied for whichever test uses these loaders next.
    BrokenAsset().clear();
}

}  // namespace

// The level file's settings sections: game properties, object kinds, animations, sounds and the
// power-up limit. The file has no root element: each section is a top-level element, and inside a
// section every element from the first entry of the section's entry name on counts as an entry.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/post/BloomEffect.h"
#include "engine/graphics/post/BlurEffect.h"
#include "engine/graphics/post/EffectParams.h"
#include "engine/platform/MessageText.h"
#include "game/level/Level.h"
#include "game/level/LevelFile.h"
#include "game/level/LevelNumbers.h"
#include "game/level/LevelXml.h"
#include "game/level/MatchSettings.h"

namespace {

constexpr const char* kBlackEmissive = "data/texture/BlackEmissive.tga";

// The blur's taps and the bloom's passes: what their programs and chain hold.
constexpr NumberRange kBlurSampleRange{1.0, kMaxBlurSamples};
constexpr NumberRange kBloomPassRange{0.0, kMaxBloomPasses};
// Shorter than this, the sun's direction has none.
constexpr float kMinDirectionLength = 1e-6f;

// The entries of a section, or nothing when the section is missing.
const TiXmlElement* FirstEntry(const TiXmlDocument& document, const char* section, const char* entry) {
    const TiXmlElement* element = document.FirstChildElement(section);
    return element != nullptr ? element->FirstChildElement(entry) : nullptr;
}

// One game property: a good value is written; a bad one is reported and the game's own default
// used; a missing one leaves the target as it is.
void ReadProperty(const TiXmlElement& element, const char* name, NumberRange range, float fallback, float& target,
                  const NumberSource& source) {
    if (ReadReal(element, name, range, source, target) == NumberStatus::Bad) target = fallback;
}

void ReadProperty(const TiXmlElement& element, const char* name, NumberRange range, int32_t fallback,
                  int32_t& target, const NumberSource& source) {
    if (ReadWhole(element, name, range, source, target) == NumberStatus::Bad) target = fallback;
}

// A colour's red, green and blue from three attributes; alpha is kept.
void ReadColour(const TiXmlElement& element, const char* r, const char* g, const char* b, const glm::vec4& fallback,
                glm::vec4& colour, const NumberSource& source) {
    ReadProperty(element, r, kColourRange, fallback.r, colour.r, source);
    ReadProperty(element, g, kColourRange, fallback.g, colour.g, source);
    ReadProperty(element, b, kColourRange, fallback.b, colour.b, source);
}

void ReadLightProperties(const TiXmlElement& properties, DirectionalLight& light, const NumberSource& source) {
    const DirectionalLight defaults;
    ReadProperty(properties, "directionX", kDirectionRange, defaults.direction.x, light.direction.x, source);
    ReadProperty(properties, "directionY", kDirectionRange, defaults.direction.y, light.direction.y, source);
    ReadProperty(properties, "directionZ", kDirectionRange, defaults.direction.z, light.direction.z, source);
    // The lit programs normalise the direction: a zero one would turn every lit pixel into NaN.
    if (glm::length(light.direction) < kMinDirectionLength) {
        std::printf("%s: [%s] %s direction (%g, %g, %g) has no length; the default is used\n", source.prefix,
                    source.file.c_str(), source.element.c_str(), light.direction.x, light.direction.y,
                    light.direction.z);
        light.direction = defaults.direction;
    }
    ReadColour(properties, "AmbientR", "AmbientG", "AmbientB", defaults.ambientColor, light.ambientColor, source);
    ReadProperty(properties, "AIntensity", kColourRange, defaults.ambientIntensity, light.ambientIntensity, source);
    ReadColour(properties, "DiffuseR", "DiffuseG", "DiffuseB", defaults.diffuseColor, light.diffuseColor, source);
    ReadProperty(properties, "DIntensity", kColourRange, defaults.diffuseIntensity, light.diffuseIntensity, source);
}

void ReadGameProperties(const TiXmlElement& properties, Renderer& renderer, const std::string& fileName) {
    const NumberSource source = SourceOf(properties, fileName, "the default is used");
    ReadProperty(properties, "prepTime", kSecondsRange, kDefaultPrepTime, g_PrepTime, source);
    ReadProperty(properties, "roundTime", kRoundSecondsRange, kDefaultRoundTime, g_RoundTime, source);
    ReadProperty(properties, "exposure", kExposureRange, kDefaultExposure, renderer.exposure, source);
    if (renderer.directionalLight != nullptr) ReadLightProperties(properties, *renderer.directionalLight, source);
    int32_t bloomDisplay = 0;  // read and without effect
    ReadProperty(properties, "BloomDisplay", kAnyWholeNumber, 0, bloomDisplay, source);
    ReadProperty(properties, "LuminanceLimit", kColourRange, kDefaultLuminanceLimit, renderer.luminanceLimit, source);
    ReadProperty(properties, "FilterSize", kColourRange, kDefaultBloomFilterSize, renderer.bloomFilterSize, source);
    ReadProperty(properties, "SampleSize", kBlurSampleRange, kDefaultBloomSampleCount, renderer.bloomSampleCount,
                 source);
    ReadProperty(properties, "BlurPasses", kBloomPassRange, kDefaultBloomPasses, renderer.bloomPasses, source);
    const char* const weights[] = {"WeightA", "WeightB", "WeightC"};
    for (int i = 0; i < 3; ++i) {
        ReadProperty(properties, weights[i], kBloomWeightRange, kDefaultBloomWeights[i], renderer.bloomWeights[i],
                     source);
    }

    if (renderer.hdrEffect != nullptr) {
        HDRParams params;
        params.exposure = renderer.exposure;
        params.maxLuminance = renderer.maxLuminance;
        params.middleGrey = renderer.middleGrey;
        renderer.hdrEffect->SetParams(params);
    }
    renderer.ApplyBloomSettings();
}

// A text attribute, or `fallback` (reported) when it is missing.
std::string RequiredText(const TiXmlElement& element, const char* name, const char* fallback, const char* entry,
                         const std::string& fileName) {
    const char* value = element.Attribute(name);
    if (value != nullptr) return value;
    std::printf("Level error: [%s] a %s lacks its %s\n", fileName.c_str(), entry, name);
    return fallback;
}

// One object kind: its assets in the order model, colour, emissive, skeleton, then a template
// with them. The template is made even for a faulty entry, so later entries keep their positions.
void ReadObjectKind(const TiXmlElement& entry, Level& level, const std::string& fileName) {
    Renderer& renderer = *level.renderer;
    const std::string model = RequiredText(entry, "Model", "", "GameObject", fileName);
    const std::string texture = RequiredText(entry, "Texture", "", "GameObject", fileName);
    const std::string skeleton = RequiredText(entry, "Skeleton", "0", "GameObject", fileName);
    const char* emissiveValue = entry.Attribute("Emissive");
    const std::string emissive =
        emissiveValue == nullptr || std::string(emissiveValue) == "0" ? kBlackEmissive : emissiveValue;

    const int32_t modelIndex = renderer.LoadModel(model);
    const int32_t textureIndex = renderer.LoadTexture(texture);
    const int32_t emissiveIndex = renderer.LoadEmissiveTexture(emissive);
    const int32_t skeletonIndex = skeleton == "0" ? -1 : renderer.LoadSkeleton(skeleton);
    const int32_t templateIndex = renderer.AddObjectTemplate();
    ObjectTemplate& kind = *renderer.assets.objectTemplates[templateIndex];
    kind.model = modelIndex;
    kind.texture = textureIndex;
    kind.emissive = emissiveIndex;
    kind.skeleton = skeletonIndex;

    const NumberSource source = SourceOf(entry, fileName, "no instance can name the kind");
    int32_t id = 0;
    const NumberStatus status = ReadWhole(entry, "id", kAnyWholeNumber, source, id);
    if (status == NumberStatus::Missing) {
        std::printf("Level error: [%s] GameObject number %d lacks an id\n", fileName.c_str(), templateIndex);
    }
    if (status != NumberStatus::Read) return;
    level.templates.emplace(id, templateIndex);  // a repeated id keeps its first template
}

// A decimal number from leading digits (after spaces and a sign); no digits give 0. Numbers too
// long for an int saturate, so they fall outside every template range.
int64_t ParseLeadingInteger(const std::string& text) {
    size_t i = text.find_first_not_of(" \t\r\n");
    if (i == std::string::npos) return 0;
    bool negative = false;
    if (text[i] == '+' || text[i] == '-') negative = text[i++] == '-';
    int64_t value = 0;
    constexpr int64_t kLimit = std::numeric_limits<int32_t>::max() + int64_t{1};
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > kLimit) value = kLimit;
    }
    return negative ? -value : value;
}

// The clip of `dir` goes to every template whose position `refId` lists: each number is followed
// by a comma, and what follows the last comma is ignored.
void ReadAnimation(const TiXmlElement& entry, Level& level, const std::string& fileName) {
    Renderer& renderer = *level.renderer;
    const char* refId = entry.Attribute("refId");
    const char* dir = entry.Attribute("Dir");
    if (refId == nullptr || dir == nullptr) {
        std::printf("Level error: [%s] an Animation lacks its refId or Dir\n", fileName.c_str());
        return;
    }
    const int64_t templateCount = static_cast<int64_t>(renderer.assets.objectTemplates.size());
    std::string number;
    for (const char* c = refId; *c != '\0'; ++c) {
        if (*c != ',') {
            number += *c;
            continue;
        }
        const int64_t position = ParseLeadingInteger(number);
        number.clear();
        if (position < 0 || position >= templateCount) {
            std::printf("Level error: [%s] Animation %s names template %lld of %lld; skipped\n", fileName.c_str(),
                        ShortenForMessage(dir).c_str(), static_cast<long long>(position),
                        static_cast<long long>(templateCount));
            continue;
        }
        Animation* clip = renderer.assets.animations[renderer.LoadAnimation(dir)].get();
        renderer.assets.objectTemplates[position]->animations.push_back(clip);
    }
}

}  // namespace

bool LoadLevelDocument(Level& level, const std::string& path) {
    level.document.Clear();
    const bool loaded = LoadLevelXml(path, level.document);
    if (!loaded) level.document.Clear();
    level.document.SetValue(path);
    return loaded;
}

bool HasRequiredObjectIds(const Level& level) {
    bool complete = true;
    for (int32_t id : kRequiredObjectIds) {
        if (level.templates.count(id) != 0) continue;
        std::printf("Level error: [%s] defines no GameObject of id %d\n", level.document.Value(), id);
        complete = false;
    }
    std::fflush(stdout);
    return complete;
}

namespace {

// Reports an asset of a character kind that did not load, once per file; false when it did not.
bool CheckCharacterAsset(bool loaded, const char* what, const std::string& file, int32_t id, const Level& level,
                         std::vector<std::string>& reported) {
    if (loaded) return true;
    if (std::find(reported.begin(), reported.end(), file) == reported.end()) {
        reported.push_back(file);
        std::printf("Level error: [%s] the %s [%s] of GameObject %d (a player or ghost) did not load; the match "
                    "cannot be played\n",
                    level.document.Value(), what, file.c_str(), id);
    }
    return false;
}

}  // namespace

bool HasLoadedCharacters(const Level& level) {
    if (level.renderer == nullptr) return false;
    const AssetStore& assets = level.renderer->assets;
    std::vector<std::string> reported;
    bool complete = true;
    for (int32_t id : kCharacterObjectIds) {
        const auto found = level.templates.find(id);
        if (found == level.templates.end()) continue;
        const ObjectTemplate& kind = *assets.objectTemplates[found->second];
        const Model& model = *assets.models[kind.model];
        complete &= CheckCharacterAsset(model.loaded != 0, "model", model.file, id, level, reported);
        if (kind.skeleton < 0) continue;
        const Skeleton& skeleton = *assets.skeletons[kind.skeleton];
        complete &= CheckCharacterAsset(skeleton.loaded != 0, "skeleton", skeleton.file, id, level, reported);
    }
    std::fflush(stdout);
    return complete;
}

void Level::LoadGameProperties() {
    if (renderer == nullptr) return;
    const std::string fileName = document.Value();
    if (const TiXmlElement* properties = document.FirstChildElement("GameProperties")) {
        ReadGameProperties(*properties, *renderer, fileName);
    }
    for (const TiXmlElement* entry = FirstEntry(document, "GameObjectList", "GameObject"); entry != nullptr;
         entry = entry->NextSiblingElement()) {
        ReadObjectKind(*entry, *this, fileName);
    }
    for (const TiXmlElement* entry = FirstEntry(document, "AnimationList", "Animation"); entry != nullptr;
         entry = entry->NextSiblingElement()) {
        ReadAnimation(*entry, *this, fileName);
    }
    std::fflush(stdout);
}

void Level::LoadSoundList() {
    const std::string fileName = document.Value();
    for (const TiXmlElement* entry = FirstEntry(document, "SoundList", "Sound"); entry != nullptr;
         entry = entry->NextSiblingElement()) {
        const char* name = entry->Attribute("name");
        const char* path = entry->Attribute("path");
        if (name == nullptr || path == nullptr) {
            std::printf("Level error: [%s] a Sound lacks its name or path\n", fileName.c_str());
            continue;
        }
        AudioLoadStream(name, path);
    }
    std::fflush(stdout);
}

void Level::LoadPowerUpSettings() {
    if (g_PowerUpManager == nullptr) return;
    const std::string fileName = document.Value();
    for (const TiXmlElement* entry = FirstEntry(document, "PowerUps", "Info"); entry != nullptr;
         entry = entry->NextSiblingElement()) {
        const NumberSource source = SourceOf(*entry, fileName, "the limit is kept");
        ReadWhole(*entry, "MaxNumber", kPowerUpLimitRange, source, g_PowerUpManager->maxNumber);
    }
    std::fflush(stdout);
}

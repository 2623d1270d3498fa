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
#include "engine/graphics/post/EffectParams.h"
#include "game/level/Level.h"
#include "game/level/LevelFile.h"
#include "game/level/LevelXml.h"
#include "game/match/MatchTimer.h"
#include "game/match/PowerUpManager.h"

namespace {

constexpr const char* kBlackEmissive = "data/texture/BlackEmissive.tga";

// The entries of a section, or nothing when the section is missing.
const TiXmlElement* FirstEntry(const TiXmlDocument& document, const char* section, const char* entry) {
    const TiXmlElement* element = document.FirstChildElement(section);
    return element != nullptr ? element->FirstChildElement(entry) : nullptr;
}

void ReadFloat(const TiXmlElement& element, const char* name, float& target) {
    element.QueryFloatAttribute(name, &target);
}

void ReadInt(const TiXmlElement& element, const char* name, int32_t& target) {
    element.QueryIntAttribute(name, &target);
}

// A colour's red, green and blue from three attributes; alpha is kept.
void ReadColour(const TiXmlElement& element, const char* r, const char* g, const char* b, glm::vec4& colour) {
    ReadFloat(element, r, colour.r);
    ReadFloat(element, g, colour.g);
    ReadFloat(element, b, colour.b);
}

void ReadGameProperties(const TiXmlElement& properties, Renderer& renderer) {
    ReadFloat(properties, "prepTime", g_PrepTime);
    ReadFloat(properties, "roundTime", g_RoundTime);
    ReadFloat(properties, "exposure", renderer.exposure);
    if (renderer.directionalLight != nullptr) {
        DirectionalLight& light = *renderer.directionalLight;
        ReadFloat(properties, "directionX", light.direction.x);
        ReadFloat(properties, "directionY", light.direction.y);
        ReadFloat(properties, "directionZ", light.direction.z);
        ReadColour(properties, "AmbientR", "AmbientG", "AmbientB", light.ambientColor);
        ReadFloat(properties, "AIntensity", light.ambientIntensity);
        ReadColour(properties, "DiffuseR", "DiffuseG", "DiffuseB", light.diffuseColor);
        ReadFloat(properties, "DIntensity", light.diffuseIntensity);
    }
    int32_t bloomDisplay = 0;  // read and without effect
    ReadInt(properties, "BloomDisplay", bloomDisplay);
    ReadFloat(properties, "LuminanceLimit", renderer.luminanceLimit);
    ReadFloat(properties, "FilterSize", renderer.bloomFilterSize);
    ReadInt(properties, "SampleSize", renderer.bloomSampleCount);
    ReadInt(properties, "BlurPasses", renderer.bloomPasses);
    ReadFloat(properties, "WeightA", renderer.bloomWeights[0]);
    ReadFloat(properties, "WeightB", renderer.bloomWeights[1]);
    ReadFloat(properties, "WeightC", renderer.bloomWeights[2]);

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

    int32_t id = 0;
    if (entry.QueryIntAttribute("id", &id) != TIXML_SUCCESS) {
        std::printf("Level error: [%s] GameObject number %d lacks a readable id\n", fileName.c_str(), templateIndex);
        return;
    }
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
                        dir, static_cast<long long>(position), static_cast<long long>(templateCount));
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
        ReadGameProperties(*properties, *renderer);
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
    for (const TiXmlElement* entry = FirstEntry(document, "PowerUps", "Info"); entry != nullptr;
         entry = entry->NextSiblingElement()) {
        if (g_PowerUpManager != nullptr) ReadInt(*entry, "MaxNumber", g_PowerUpManager->maxNumber);
    }
}

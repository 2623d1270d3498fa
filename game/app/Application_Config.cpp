// Config.xml: the user's settings, read by position at start-up and written back at shut-down.

#include "game/app/Application.h"
#include "game/app/Settings.h"

#include "engine/platform/SettingsFolder.h"

#include <tinyxml.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace {

// The built-in Config.xml, used when the file cannot be loaded: one line, the defaults.
const char* const kDefaultConfigText =
    "<?xml version=\"1.0\" standalone=\"no\" ?>"
    "<posX value=\"0\" /><posY value=\"0\" />"
    "<screenWidth value=\"1280\" /><screenHeight value=\"720\" />"
    "<bufferWidth value=\"1280\" /><bufferHeight value=\"720\" />"
    "<sfx value=\"1\" /><music value=\"1\" />"
    "<muted value=\"1\" /><fullscreen value=\"1\" /><vsync value=\"0\" />";

constexpr int kConfigValueCount = 11;

int CountElements(const TiXmlElement* element) {
    int count = 0;
    for (; element != nullptr; element = element->NextSiblingElement()) ++count;
    return count;
}

// Each reader takes one element's `value` into its target when readable and returns the next
// element, so the eleven reads walk the file by position.
const TiXmlElement* ReadInteger(const TiXmlElement* element, int32_t& target) {
    if (element == nullptr) return nullptr;
    int value = 0;
    if (element->QueryIntAttribute("value", &value) == TIXML_SUCCESS) target = value;
    return element->NextSiblingElement();
}

const TiXmlElement* ReadVolume(const TiXmlElement* element, float& target) {
    if (element == nullptr) return nullptr;
    float value = 0.0f;
    if (element->QueryFloatAttribute("value", &value) == TIXML_SUCCESS && !std::isnan(value)) {
        target = std::clamp(value, 0.0f, 1.0f);
    }
    return element->NextSiblingElement();
}

// true, yes or 1 and false, no or 0, in any letter case. Read here rather than by the XML
// library, whose reader aborts on an empty value and takes any word starting with "yes" or "1".
const TiXmlElement* ReadFlag(const TiXmlElement* element, uint8_t& target) {
    if (element == nullptr) return nullptr;
    const char* word = element->Attribute("value");
    if (word != nullptr) {
        if (strcasecmp(word, "true") == 0 || strcasecmp(word, "yes") == 0 || std::strcmp(word, "1") == 0) {
            target = 1;
        } else if (strcasecmp(word, "false") == 0 || strcasecmp(word, "no") == 0 || std::strcmp(word, "0") == 0) {
            target = 0;
        }
    }
    return element->NextSiblingElement();
}

// The shortest decimal text that reads back as the same float ("1", "0.5", "0.537").
std::string FormatReal(float value) {
    char text[32] = {};
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(text, sizeof text, "%.*g", precision, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) break;
    }
    return text;
}

TiXmlElement* WriteInteger(TiXmlElement* element, int32_t value) {
    if (element == nullptr) return nullptr;
    element->SetAttribute("value", value);
    return element->NextSiblingElement();
}

TiXmlElement* WriteVolume(TiXmlElement* element, float value) {
    if (element == nullptr) return nullptr;
    element->SetAttribute("value", FormatReal(std::clamp(value, 0.0f, 1.0f)).c_str());
    return element->NextSiblingElement();
}

TiXmlElement* WriteFlag(TiXmlElement* element, uint8_t value) {
    return WriteInteger(element, value != 0 ? 1 : 0);
}

// Writes the document to `path` in full before anything replaces the old file.
bool WriteDocument(const TiXmlDocument& doc, const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    bool written = doc.SaveFile(file);
    written = std::fflush(file) == 0 && written;
    written = fsync(fileno(file)) == 0 && written;
    return std::fclose(file) == 0 && written;
}

}  // namespace

std::string GetConfigPath() {
    std::string folder;
    GetSettingsFolder(folder);
    // Without a Documents folder (no HOME), the working folder keeps the file.
    if (folder.empty()) std::printf("CONFIG: no Documents folder; Config.xml stays in the working folder\n");
    return folder + "Config.xml";
}

void LoadConfigFile(const std::string& path, TiXmlDocument& doc, ConfigValues& values) {
    doc.Clear();
    const bool loaded = doc.LoadFile(path.c_str());
    if (!loaded || CountElements(doc.FirstChildElement()) < kConfigValueCount) {
        if (loaded) {
            std::printf("CONFIG: [%s] holds fewer than %d values; using the defaults\n", path.c_str(),
                        kConfigValueCount);
        } else {
            std::printf("CONFIG: [%s] cannot be loaded (%s); using the defaults\n", path.c_str(), doc.ErrorDesc());
        }
        doc.Clear();
        doc.Parse(kDefaultConfigText);
    }
    const TiXmlElement* element = doc.FirstChildElement();
    element = ReadInteger(element, values.posX);
    element = ReadInteger(element, values.posY);
    element = ReadInteger(element, values.screenWidth);
    element = ReadInteger(element, values.screenHeight);
    element = ReadInteger(element, values.bufferWidth);
    element = ReadInteger(element, values.bufferHeight);
    element = ReadVolume(element, values.sfx);
    element = ReadVolume(element, values.music);
    element = ReadFlag(element, values.muted);
    element = ReadFlag(element, values.fullscreen);
    ReadFlag(element, values.vsync);
}

bool SaveConfigFile(const std::string& path, TiXmlDocument& doc, const ConfigValues& values) {
    if (CountElements(doc.FirstChildElement()) < kConfigValueCount) {
        doc.Clear();
        doc.Parse(kDefaultConfigText);
    }
    TiXmlElement* element = doc.FirstChildElement();
    element = WriteInteger(element, values.posX);
    element = WriteInteger(element, values.posY);
    element = WriteInteger(element, values.screenWidth);
    element = WriteInteger(element, values.screenHeight);
    element = WriteInteger(element, values.bufferWidth);
    element = WriteInteger(element, values.bufferHeight);
    element = WriteVolume(element, values.sfx);
    element = WriteVolume(element, values.music);
    element = WriteFlag(element, values.muted);
    element = WriteFlag(element, values.fullscreen);
    WriteFlag(element, values.vsync);

    // A temporary file renamed over the old one: a failed write never leaves a broken Config.xml.
    const std::string temporary = path + ".tmp";
    if (!WriteDocument(doc, temporary) || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::printf("CONFIG: [%s] cannot be saved\n", path.c_str());
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

void Application::LoadConfig() {
    ConfigValues values;
    LoadConfigFile(GetConfigPath(), configDoc, values);
    posX = values.posX;
    posY = values.posY;
    screenWidth = values.screenWidth;
    screenHeight = values.screenHeight;
    bufferWidth = values.bufferWidth;
    bufferHeight = values.bufferHeight;
    sfx = values.sfx;
    music = values.music;
    muted = values.muted;
    fullscreen = values.fullscreen;
    vsync = values.vsync;
}

void Application::SaveConfig() {
    ConfigValues values;
    values.posX = posX;
    values.posY = posY;
    values.screenWidth = screenWidth;
    values.screenHeight = screenHeight;
    values.bufferWidth = bufferWidth;
    values.bufferHeight = bufferHeight;
    values.sfx = sfx;
    values.music = music;
    values.muted = muted;
    values.fullscreen = fullscreen;
    values.vsync = vsync;
    SaveConfigFile(GetConfigPath(), configDoc, values);
}

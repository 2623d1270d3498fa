// Config.xml: the eleven values read by position, checked, and written back through a temporary file.

#include "game/app/Settings.h"

#include "engine/platform/SettingsFolder.h"
#include "engine/platform/XmlFile.h"
#include "host/Files.h"

#include <tinyxml.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace {

// The built-in Config.xml: one line, the defaults.
const char* const kDefaultConfigText =
    "<?xml version=\"1.0\" standalone=\"no\" ?>"
    "<posX value=\"0\" /><posY value=\"0\" />"
    "<screenWidth value=\"1280\" /><screenHeight value=\"720\" />"
    "<bufferWidth value=\"1280\" /><bufferHeight value=\"720\" />"
    "<sfx value=\"1\" /><music value=\"1\" />"
    "<muted value=\"1\" /><fullscreen value=\"1\" /><vsync value=\"0\" />";

// The elements' names in file order: used in messages and for elements a save adds.
const char* const kConfigNames[kConfigValueCount] = {"posX",   "posY",  "screenWidth", "screenHeight",
                                                     "bufferWidth", "bufferHeight", "sfx", "music",
                                                     "muted",  "fullscreen", "vsync"};

// The file is a flat list of eleven empty elements: a few kilobytes at most, nothing nested.
constexpr size_t kMaxConfigBytes = 64u << 10;
constexpr int kMaxConfigDepth = 1;
constexpr int kMinWidth = 320;
constexpr int kMinHeight = 200;

int CountElements(const TiXmlElement* element) {
    int count = 0;
    for (; element != nullptr; element = element->NextSiblingElement()) ++count;
    return count;
}

// Walks the elements by position, taking each one's `value` into its field when it is readable.
// A missing or unreadable value leaves the field as it was (the default) and is reported.
class ConfigReader {
public:
    ConfigReader(const std::string& path, const TiXmlElement* first) : path_(path), element_(first) {}

    void Integer(int32_t& target) {
        const char* text = Next();
        // Leading digits as the C library reads them ("12px" is 12); beyond the int range is unreadable.
        char* end = nullptr;
        errno = 0;
        const long long value = text != nullptr ? std::strtoll(text, &end, 10) : 0;
        if (text != nullptr && end != text && errno == 0 && value >= INT_MIN && value <= INT_MAX) {
            target = static_cast<int32_t>(value);
        } else {
            Report(text, std::to_string(target));
        }
        Advance();
    }

    void Volume(float& target) {
        const char* text = Next();
        float value = 0.0f;
        if (text != nullptr && element_->QueryFloatAttribute("value", &value) == TIXML_SUCCESS &&
            !std::isnan(value)) {
            target = std::clamp(value, 0.0f, 1.0f);
        } else {
            Report(text, FormatConfigReal(target));
        }
        Advance();
    }

    // true, yes or 1 and false, no or 0, in any letter case. Read here rather than by the XML
    // library, whose reader aborts on an empty value and takes any word starting with "yes" or "1".
    void Flag(uint8_t& target) {
        const char* word = Next();
        if (word != nullptr &&
            (strcasecmp(word, "true") == 0 || strcasecmp(word, "yes") == 0 || std::strcmp(word, "1") == 0)) {
            target = 1;
        } else if (word != nullptr && (strcasecmp(word, "false") == 0 || strcasecmp(word, "no") == 0 ||
                                       std::strcmp(word, "0") == 0)) {
            target = 0;
        } else {
            Report(word, std::to_string(target));
        }
        Advance();
    }

private:
    // The `value` text of the element at this position; null when it or its value is missing.
    const char* Next() const { return element_ != nullptr ? element_->Attribute("value") : nullptr; }

    void Advance() {
        if (element_ != nullptr) element_ = element_->NextSiblingElement();
        ++position_;
    }

    // Missing elements are reported together, once, by ReportMissing.
    void Report(const char* text, const std::string& fallback) const {
        const char* name = kConfigNames[position_];
        if (element_ == nullptr) return;
        if (text == nullptr) {
            std::printf("CONFIG: [%s] %s (line %d) has no value; using %s\n", path_.c_str(), name, element_->Row(),
                        fallback.c_str());
        } else {
            std::printf("CONFIG: [%s] %s (line %d) value \"%s\" is unreadable; using %s\n", path_.c_str(), name,
                        element_->Row(), text, fallback.c_str());
        }
    }

    const std::string& path_;
    const TiXmlElement* element_;
    int position_ = 0;
};

// One line for the values past the file's last element.
void ReportMissing(const std::string& path, int count) {
    if (count >= kConfigValueCount) return;
    if (count == 0) {
        std::printf("CONFIG: [%s] holds none of the %d values; using the defaults\n", path.c_str(), kConfigValueCount);
        return;
    }
    std::string names;
    for (int i = count; i < kConfigValueCount; ++i) names += std::string(i > count ? ", " : "") + kConfigNames[i];
    std::printf("CONFIG: [%s] holds %d of the %d values; %s take their defaults\n", path.c_str(), count,
                kConfigValueCount, names.c_str());
}

void ReadValues(const std::string& path, const TiXmlDocument& doc, ConfigValues& values) {
    ReportMissing(path, CountElements(doc.FirstChildElement()));
    ConfigReader reader(path, doc.FirstChildElement());
    reader.Integer(values.posX);
    reader.Integer(values.posY);
    reader.Integer(values.screenWidth);
    reader.Integer(values.screenHeight);
    reader.Integer(values.bufferWidth);
    reader.Integer(values.bufferHeight);
    reader.Volume(values.sfx);
    reader.Volume(values.music);
    reader.Flag(values.muted);
    reader.Flag(values.fullscreen);
    reader.Flag(values.vsync);
}

TiXmlElement* WriteInteger(TiXmlElement* element, int32_t value) {
    if (element == nullptr) return nullptr;
    element->SetAttribute("value", value);
    return element->NextSiblingElement();
}

TiXmlElement* WriteVolume(TiXmlElement* element, float value) {
    if (element == nullptr) return nullptr;
    element->SetAttribute("value", FormatConfigReal(std::clamp(value, 0.0f, 1.0f)).c_str());
    return element->NextSiblingElement();
}

TiXmlElement* WriteFlag(TiXmlElement* element, uint8_t value) { return WriteInteger(element, value != 0 ? 1 : 0); }

// True when the text can be written between quotes as it stands.
bool IsPlainText(const char* text) {
    for (; *text != '\0'; ++text) {
        if (std::strchr("&<>\"'", *text) != nullptr || static_cast<unsigned char>(*text) < 0x20) return false;
    }
    return true;
}

// Gives the document its eleven elements: the built-in text when it holds nothing, otherwise the
// missing ones appended after what it holds (which stays as it is). A declaration is written
// without escapes by the XML library, so one holding "&" or quotes would make the saved file
// unreadable: it is replaced by the usual one.
void CompleteDocument(TiXmlDocument& doc) {
    if (doc.FirstChild() == nullptr) {
        doc.Parse(kDefaultConfigText, nullptr, TIXML_ENCODING_LEGACY);
        return;
    }
    for (TiXmlNode* node = doc.FirstChild(); node != nullptr; node = node->NextSibling()) {
        const TiXmlDeclaration* declaration = node->ToDeclaration();
        if (declaration == nullptr) continue;
        if (IsPlainText(declaration->Version()) && IsPlainText(declaration->Encoding()) &&
            IsPlainText(declaration->Standalone())) {
            continue;
        }
        node = doc.ReplaceChild(node, TiXmlDeclaration("1.0", "", "no"));
    }
    for (int i = CountElements(doc.FirstChildElement()); i < kConfigValueCount; ++i) {
        doc.InsertEndChild(TiXmlElement(kConfigNames[i]));
    }
}

// Writes the document to `path` in full before anything replaces the old file; the system's
// error text on failure.
bool WriteDocument(const TiXmlDocument& doc, const std::string& path, std::string& error) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        error = std::strerror(errno);
        return false;
    }
    errno = 0;
    bool written = doc.SaveFile(file) && std::fflush(file) == 0 && fsync(fileno(file)) == 0;
    if (!written) error = errno != 0 ? std::strerror(errno) : "write failed";
    if (std::fclose(file) != 0 && written) {
        error = std::strerror(errno);
        written = false;
    }
    return written;
}

bool IsRegularFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// A file that is there but cannot be used goes to <path>.bak, so the save that repairs it loses
// nothing the user had.
void KeepAsBackup(const std::string& path) {
    const std::string backup = path + ".bak";
    if (std::rename(path.c_str(), backup.c_str()) == 0) {
        std::printf("CONFIG: [%s] is kept as [%s]\n", path.c_str(), backup.c_str());
    } else {
        std::printf("CONFIG: [%s] cannot be kept as [%s] (%s)\n", path.c_str(), backup.c_str(), std::strerror(errno));
    }
}

// The size pair when it is at least 320 x 200 and (with a known display) fits the display;
// otherwise the defaults, with a message.
void CheckSize(int32_t& width, int32_t& height, int32_t defaultWidth, int32_t defaultHeight, const char* what,
               int displayWidth, int displayHeight, const std::string& path) {
    const bool tooSmall = width < kMinWidth || height < kMinHeight;
    const bool known = displayWidth >= kMinWidth && displayHeight >= kMinHeight;
    const bool tooLarge = known && (width > displayWidth || height > displayHeight);
    if (!tooSmall && !tooLarge) return;
    std::printf("CONFIG: [%s] %s size %d x %d is %s; using %d x %d\n", path.c_str(), what, width, height,
                tooSmall ? "below 320 x 200" : "larger than the display", defaultWidth, defaultHeight);
    width = defaultWidth;
    height = defaultHeight;
}

}  // namespace

std::string FormatConfigReal(float value) {
    char text[32] = {};
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(text, sizeof text, "%.*g", precision, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) break;
    }
    return text;
}

std::string GetConfigPath() {
    std::string folder;
    GetSettingsFolder(folder);
    // Without a Documents folder (no HOME), the working folder keeps the file.
    if (folder.empty()) std::printf("CONFIG: no Documents folder; Config.xml stays in the working folder\n");
    return folder + "Config.xml";
}

void LoadConfigFile(const std::string& path, TiXmlDocument& doc, ConfigValues& values) {
    doc.Clear();
    values = ConfigValues();
    std::string text;
    std::string error;
    if (!host::ReadDataFile(path, kMaxConfigBytes, text, error)) {
        std::printf("CONFIG: [%s] cannot be loaded (%s); using the defaults\n", path.c_str(), error.c_str());
        if (IsRegularFile(path)) KeepAsBackup(path);
        return;
    }
    if (!ParseXmlText(doc, std::move(text), error, kMaxConfigDepth)) {
        // What was parsed before the fault stays in the document and is read; the file as it was
        // is kept, since the next save rewrites it.
        std::printf("CONFIG: [%s] cannot be parsed (%s); the values before the fault are kept\n", path.c_str(),
                    error.c_str());
        doc.ClearError();
        KeepAsBackup(path);
    }
    ReadValues(path, doc, values);
}

void CheckConfigValues(ConfigValues& values, int displayWidth, int displayHeight, const std::string& path) {
    const ConfigValues defaults;
    CheckSize(values.screenWidth, values.screenHeight, defaults.screenWidth, defaults.screenHeight, "window",
              displayWidth, displayHeight, path);
    CheckSize(values.bufferWidth, values.bufferHeight, defaults.bufferWidth, defaults.bufferHeight, "buffer",
              displayWidth, displayHeight, path);
    // The window's right and bottom edges are computed from the position and the size.
    if (static_cast<int64_t>(values.posX) + values.screenWidth > INT_MAX ||
        static_cast<int64_t>(values.posY) + values.screenHeight > INT_MAX) {
        std::printf("CONFIG: [%s] position %d, %d is too large for the window; using %d, %d\n", path.c_str(),
                    values.posX, values.posY, defaults.posX, defaults.posY);
        values.posX = defaults.posX;
        values.posY = defaults.posY;
    }
}

bool SaveConfigFile(const std::string& path, TiXmlDocument& doc, const ConfigValues& values) {
    CompleteDocument(doc);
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
    std::string error;
    bool saved = WriteDocument(doc, temporary, error);
    if (saved && std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = std::strerror(errno);
        saved = false;
    }
    if (!saved) {
        std::printf("CONFIG: [%s] cannot be saved (%s)\n", path.c_str(), error.c_str());
        std::remove(temporary.c_str());
    }
    return saved;
}

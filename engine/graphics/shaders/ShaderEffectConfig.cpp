// The shader configuration's reader: XML text to the four lists, no GL.

#include "engine/graphics/shaders/ShaderEffects.h"

#include "engine/platform/XmlFile.h"

#include <tinyxml.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kMaxShaderEffectDepth = 4;  // lists of entries: two levels

// The values of an element's attributes in document order.
std::vector<std::string> AttributeValues(const TiXmlElement& element) {
    std::vector<std::string> values;
    for (const TiXmlAttribute* attribute = element.FirstAttribute(); attribute != nullptr;
         attribute = attribute->Next()) {
        values.emplace_back(attribute->Value());
    }
    return values;
}

// An index past the end gives an empty string, so a missing attribute reads the same as an empty
// one and the list readers need no length checks.
std::string ValueAt(const std::vector<std::string>& values, size_t index) {
    return index < values.size() ? values[index] : std::string();
}

// A decimal integer as the C library reads it: leading digits count, no digits read as 0 (and
// are reported).
int ReadKind(const std::string& text, const TiXmlElement& item, const std::string& name, const std::string& fileName) {
    const char* start = text.c_str();
    char* end = nullptr;
    // strtol sets errno on overflow but never clears it, so an older ERANGE would turn a good
    // number into -1 below.
    errno = 0;
    const long value = std::strtol(start, &end, 10);
    // end stays at start when no number was found, as with an empty text or "abc". "12abc" gives
    // 12 without a message.
    if (end == start) {
        std::fprintf(stderr, "SHADERS: [%s] line %d: program \"%s\" has the kind \"%s\", not a number; read as 0\n",
                     fileName.c_str(), item.Row(), name.c_str(), start);
    }
    // Gives -1, which BuildShaderEffects skips as an unknown kind, instead of narrowing the value.
    // Where long has 64 bits, 4294967299 cast to int would typically become 3, a valid kind.
    if (errno == ERANGE || value > INT_MAX || value < INT_MIN) return -1;
    return static_cast<int>(value);
}

// A null list gives no entries. Attributes count by position, so leaving out the header attribute
// would move the version into the header's place.
std::vector<ShaderEntry> ReadShaderList(const TiXmlElement* list, const std::string& fileName) {
    std::vector<ShaderEntry> entries;
    if (list == nullptr) return entries;
    const char* root = list->Attribute("root");
    for (const TiXmlElement* item = list->FirstChildElement(); item != nullptr; item = item->NextSiblingElement()) {
        const std::vector<std::string> values = AttributeValues(*item);
        const char* text = item->GetText();
        ShaderEntry entry{ValueAt(values, 0), ValueAt(values, 1), ValueAt(values, 2), ""};
        // GetText gives null when the element does not start with text. This has to be tested
        // before the path is built, because a null pointer cannot be appended to a string.
        if (entry.key.empty() || text == nullptr || text[0] == '\0') {
            std::fprintf(stderr, "SHADERS: [%s] line %d: a shader entry needs a key and a file name; skipped\n",
                         fileName.c_str(), item->Row());
            continue;
        }
        // A missing root counts as empty. Root "Data/shader/" with text "blur.fs" gives
        // "Data/shader/blur.fs"; without the final slash in the root it would be
        // "Data/shaderblur.fs".
        entry.path = std::string(root != nullptr ? root : "") + text;
        entries.push_back(entry);
    }
    return entries;
}

// Unlike the shader lists, this one keeps incomplete entries: missing keys stay empty, and a
// missing kind is reported and read as 0, which selects the plain ShaderProgram.
std::vector<ProgramEntry> ReadProgramList(const TiXmlElement* list, const std::string& fileName) {
    std::vector<ProgramEntry> entries;
    if (list == nullptr) return entries;
    for (const TiXmlElement* item = list->FirstChildElement(); item != nullptr; item = item->NextSiblingElement()) {
        const std::vector<std::string> values = AttributeValues(*item);
        const std::string name = ValueAt(values, 0);
        entries.push_back({name, ValueAt(values, 1), ValueAt(values, 2), ValueAt(values, 3),
                           ReadKind(ValueAt(values, 4), *item, name, fileName)});
    }
    return entries;
}

// Passing null through lets the chain of lists run to its end in a short file: with only two
// lists, the geometry and program lists both come out null.
const TiXmlElement* NextList(const TiXmlNode* node) {
    return node != nullptr ? node->NextSiblingElement() : nullptr;
}

}  // namespace

std::optional<ShaderEffectConfig> ParseShaderEffects(const std::string& text, const std::string& fileName) {
    TiXmlDocument document;
    std::string error;
    if (!ParseXmlText(document, text, error, kMaxShaderEffectDepth)) {
        std::fprintf(stderr, "SHADERS: [%s] is not a readable XML document: %s\n", fileName.c_str(), error.c_str());
        return std::nullopt;
    }
    // The first node (the declaration) is never a list; the four lists follow it as elements.
    const TiXmlElement* fragmentList = NextList(document.FirstChild());
    // Each list is found from the one before, so its place in the file decides its stage. Comments
    // between the lists are passed over, because only elements are looked for.
    const TiXmlElement* vertexList = NextList(fragmentList);
    const TiXmlElement* geometryList = NextList(vertexList);
    const TiXmlElement* programList = NextList(geometryList);
    // Testing the last list is enough, since it is null whenever an earlier one is. The message
    // does not stop the reading: lists that were found are still used.
    if (programList == nullptr) {
        std::fprintf(stderr, "SHADERS: [%s] lacks some of its four lists (fragment, vertex, geometry, program)\n",
                     fileName.c_str());
    }
    ShaderEffectConfig config;
    config.fragmentShaders = ReadShaderList(fragmentList, fileName);
    config.vertexShaders = ReadShaderList(vertexList, fileName);
    config.geometryShaders = ReadShaderList(geometryList, fileName);
    config.programs = ReadProgramList(programList, fileName);
    return config;
}

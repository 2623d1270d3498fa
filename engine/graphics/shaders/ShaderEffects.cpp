#include "engine/graphics/shaders/ShaderEffects.h"

#include "engine/graphics/shaders/ProgramFactory.h"
#include "engine/graphics/shaders/ProgramRegistry.h"
#include "engine/graphics/shaders/ShaderSourceLibrary.h"
#include "host/Files.h"

#include <tinyxml.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

namespace {

// The values of an element's attributes in document order.
std::vector<std::string> AttributeValues(const TiXmlElement& element) {
    std::vector<std::string> values;
    for (const TiXmlAttribute* attribute = element.FirstAttribute(); attribute != nullptr;
         attribute = attribute->Next()) {
        values.emplace_back(attribute->Value());
    }
    return values;
}

std::string ValueAt(const std::vector<std::string>& values, size_t index) {
    return index < values.size() ? values[index] : std::string();
}

// A decimal integer as the C library reads it: leading digits count, no digits read as 0.
int ReadKind(const std::string& text) {
    errno = 0;
    const long value = std::strtol(text.c_str(), nullptr, 10);
    if (errno == ERANGE || value > INT_MAX || value < INT_MIN) return -1;
    return static_cast<int>(value);
}

std::vector<ShaderEntry> ReadShaderList(const TiXmlElement* list, const std::string& fileName) {
    std::vector<ShaderEntry> entries;
    if (list == nullptr) return entries;
    const char* root = list->Attribute("root");
    for (const TiXmlElement* item = list->FirstChildElement(); item != nullptr; item = item->NextSiblingElement()) {
        const std::vector<std::string> values = AttributeValues(*item);
        const char* text = item->GetText();
        ShaderEntry entry{ValueAt(values, 0), ValueAt(values, 1), ValueAt(values, 2), ""};
        if (entry.key.empty() || text == nullptr || text[0] == '\0') {
            std::fprintf(stderr, "SHADERS: [%s] line %d: a shader entry needs a key and a file name; skipped\n",
                         fileName.c_str(), item->Row());
            continue;
        }
        entry.path = std::string(root != nullptr ? root : "") + text;
        entries.push_back(entry);
    }
    return entries;
}

std::vector<ProgramEntry> ReadProgramList(const TiXmlElement* list) {
    std::vector<ProgramEntry> entries;
    if (list == nullptr) return entries;
    for (const TiXmlElement* item = list->FirstChildElement(); item != nullptr; item = item->NextSiblingElement()) {
        const std::vector<std::string> values = AttributeValues(*item);
        entries.push_back({ValueAt(values, 0), ValueAt(values, 1), ValueAt(values, 2), ValueAt(values, 3),
                           ReadKind(ValueAt(values, 4))});
    }
    return entries;
}

const TiXmlElement* NextList(const TiXmlNode* node) {
    return node != nullptr ? node->NextSiblingElement() : nullptr;
}

// The source the library found for `key`; a key that is not empty and found nothing is reported.
ShaderSource* CheckStage(ShaderSource* source, const std::string& key, const ProgramEntry& program,
                         const char* stage) {
    if (source == nullptr && !key.empty()) {
        std::fprintf(stderr, "SHADERS: program \"%s\" names the unknown %s shader \"%s\"; built without it\n",
                     program.name.c_str(), stage, key.c_str());
    }
    return source;
}

}  // namespace

std::optional<ShaderEffectConfig> ParseShaderEffects(const std::string& text, const std::string& fileName) {
    TiXmlDocument document;
    document.Parse(text.c_str());
    if (document.Error()) {
        std::fprintf(stderr, "SHADERS: [%s] is not a readable XML document: %s (line %d)\n", fileName.c_str(),
                     document.ErrorDesc(), document.ErrorRow());
        return std::nullopt;
    }
    // The first node (the declaration) is never a list; the four lists follow it as elements.
    const TiXmlElement* fragmentList = NextList(document.FirstChild());
    const TiXmlElement* vertexList = NextList(fragmentList);
    const TiXmlElement* geometryList = NextList(vertexList);
    const TiXmlElement* programList = NextList(geometryList);
    if (programList == nullptr) {
        std::fprintf(stderr, "SHADERS: [%s] lacks some of its four lists (fragment, vertex, geometry, program)\n",
                     fileName.c_str());
    }
    ShaderEffectConfig config;
    config.fragmentShaders = ReadShaderList(fragmentList, fileName);
    config.vertexShaders = ReadShaderList(vertexList, fileName);
    config.geometryShaders = ReadShaderList(geometryList, fileName);
    config.programs = ReadProgramList(programList);
    return config;
}

void BuildShaderEffects(const ShaderEffectConfig& config, ShaderSourceLibrary& sources, ProgramRegistry& programs) {
    for (const ShaderEntry& entry : config.fragmentShaders) {
        sources.AddFragmentShader(entry.key, entry.path, entry.header, entry.version);
    }
    for (const ShaderEntry& entry : config.vertexShaders) {
        sources.AddVertexShader(entry.key, entry.path, entry.header, entry.version);
    }
    for (const ShaderEntry& entry : config.geometryShaders) {
        sources.AddGeometryShader(entry.key, entry.path, entry.header, entry.version);
    }
    for (const ProgramEntry& entry : config.programs) {
        if (entry.kind < 0 || entry.kind >= kProgramKindCount) {
            std::fprintf(stderr, "SHADERS: program \"%s\" has the unknown kind %d; skipped\n", entry.name.c_str(),
                         entry.kind);
            continue;
        }
        ShaderSource* fragment =
            CheckStage(sources.GetFragmentShader(entry.fragmentKey), entry.fragmentKey, entry, "fragment");
        ShaderSource* vertex = CheckStage(sources.GetVertexShader(entry.vertexKey), entry.vertexKey, entry, "vertex");
        ShaderSource* geometry =
            CheckStage(sources.GetGeometryShader(entry.geometryKey), entry.geometryKey, entry, "geometry");
        // A program that does not link is reported by the factory; a taken name here.
        if (ProgramFactory[entry.kind](programs, entry.name, fragment, vertex, geometry) == nullptr &&
            programs.Get(entry.name) != nullptr) {
            std::fprintf(stderr, "SHADERS: a program named \"%s\" is already registered; the later one is dropped\n",
                         entry.name.c_str());
        }
    }
}

bool LoadShaderEffects(ShaderSourceLibrary& sources, ProgramRegistry& programs, const std::string& path) {
    const std::optional<std::string> text = host::ReadWholeFile(path);
    if (!text) {
        std::fprintf(stderr, "SHADERS: [%s] cannot be read; no shader programs are built\n", path.c_str());
        return false;
    }
    const std::optional<ShaderEffectConfig> config = ParseShaderEffects(*text, path);
    if (!config) return false;
    BuildShaderEffects(*config, sources, programs);
    return true;
}

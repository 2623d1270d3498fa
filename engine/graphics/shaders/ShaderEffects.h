#pragma once
// The shader configuration "Data/shader/ShaderEffect.xml" and the building of every shader source
// and program it names. The file is positional: after the document's first node (the XML
// declaration) come four list elements, whatever their names: fragment shaders, vertex shaders,
// geometry shaders, programs. Only a list's "root" attribute is read by name.
//
//   shader entry:  attributes key, header, version (by position); element text = file name,
//                  read from root + text (joined with nothing in between)
//   program entry: attributes name, fragment key, vertex key, geometry key, kind (by position);
//                  a key that names no shader of its stage (e.g. "") leaves that stage out
//
// The renderer calls LoadShaderEffects once at start-up with its source library and program
// registry, then looks its programs up by name (ProgramRegistry::Get / GetAs).

#include <optional>
#include <string>
#include <vector>

class ProgramRegistry;
class ShaderSourceLibrary;

constexpr const char* kShaderEffectFile = "Data/shader/ShaderEffect.xml";

struct ShaderEntry {
    std::string key;
    std::string header;   // sent right after the version line, as it stands
    std::string version;  // the text after "#version "
    std::string path;     // root + the element's text
};

struct ProgramEntry {
    std::string name;
    std::string fragmentKey;
    std::string vertexKey;
    std::string geometryKey;
    int kind = 0;  // decimal; text that is no number reads as 0
};

struct ShaderEffectConfig {
    std::vector<ShaderEntry> fragmentShaders;
    std::vector<ShaderEntry> vertexShaders;
    std::vector<ShaderEntry> geometryShaders;
    std::vector<ProgramEntry> programs;
};

// Reads the configuration from XML text; `fileName` names it in messages. Empty when the text is
// not an XML document. Missing lists and attributes read as empty; a shader entry without a key
// or a file name is reported on standard error and left out.
std::optional<ShaderEffectConfig> ParseShaderEffects(const std::string& text, const std::string& fileName);

// Compiles every shader of the configuration (all fragment, then vertex, then geometry entries)
// into the library, then creates every program through ProgramFactory in list order. A program
// whose kind is outside 0-19 is reported and skipped.
void BuildShaderEffects(const ShaderEffectConfig& config, ShaderSourceLibrary& sources, ProgramRegistry& programs);

// Reads and builds the configuration file. A file that is missing or no XML document is reported
// on standard error and builds nothing (false). Messages name the file as found on disk.
bool LoadShaderEffects(ShaderSourceLibrary& sources, ProgramRegistry& programs,
                       const std::string& path = kShaderEffectFile);

// The programs nothing can be seen without: the lit programs draw the scene, "ui" and "font" the
// menus and texts.
constexpr const char* kCoreProgramNames[] = {"static", "animated", "ui", "font"};

// Whether every core program is registered; each one that is not is reported with the
// configuration file `path` (as found on disk).
bool HasCorePrograms(const ProgramRegistry& programs, const std::string& path = kShaderEffectFile);

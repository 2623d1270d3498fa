#include "game/level/LevelXml.h"

#include "host/Files.h"

#include <tinyxml.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

bool LoadLevelXml(const std::string& path, TiXmlDocument& document) {
    const std::string resolved = host::ResolvePath(path);
    std::error_code error;
    if (!std::filesystem::is_regular_file(resolved, error)) {
        std::printf("XML: [%s] is not a readable file\n", path.c_str());
        return false;
    }
    const std::optional<std::string> text = host::ReadWholeFile(resolved);
    if (!text) {
        std::printf("XML: [%s] could not be read\n", path.c_str());
        return false;
    }
    document.Parse(text->c_str());
    if (document.Error()) {
        std::printf("XML: [%s] does not parse: %s (line %d)\n", path.c_str(), document.ErrorDesc(),
                    document.ErrorRow());
        return false;
    }
    return true;
}

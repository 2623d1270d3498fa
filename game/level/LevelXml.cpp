/*
 * Reads an XML file through LoadXmlFile and turns a failure into one flushed line on stdout.
 */
#include "game/level/LevelXml.h"

#include "engine/platform/XmlFile.h"

#include <cstdio>

bool LoadLevelXml(const std::string& path, TiXmlDocument& document) {
    std::string error;
    if (LoadXmlFile(document, path, error)) return true;
    std::printf("Level error: [%s] %s\n", path.c_str(), error.c_str());
    std::fflush(stdout);
    return false;
}

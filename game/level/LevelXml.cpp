/*
 * Hands level XML loading to LoadXmlFile and prints its error text as one labelled line.
 */
#include "game/level/LevelXml.h"

#include "engine/platform/MessageText.h"
#include "engine/platform/XmlFile.h"

#include <cstdio>

bool LoadLevelXml(const std::string& path, TiXmlDocument& document, const char* prefix) {
    std::string error;
    if (LoadXmlFile(document, path, error)) return true;
    std::printf("%s: [%s] %s\n", prefix, ShortenForMessage(path).c_str(), error.c_str());
    // Flushed at once, so the report survives a later crash.
    std::fflush(stdout);
    return false;
}

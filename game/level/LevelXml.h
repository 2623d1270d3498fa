#pragma once
// Opening the XML files the level reads (the level file itself and particle files).

#include <string>

class TiXmlDocument;

// Loads the XML file at `path` into `document` through the one safe data-file open (a regular
// file of a sane size, nesting checked before parsing). False, with the file name and the reason
// on stdout after the reader's `prefix`, when it cannot be read or parsed.
bool LoadLevelXml(const std::string& path, TiXmlDocument& document, const char* prefix = "Level error");

#pragma once
// Opening the XML files the level reads (the level file itself and particle files).

#include <string>

class TiXmlDocument;

// Loads the XML file at `path` (resolved as every data path is) into `document`. Only a regular
// file is read: a missing file, a folder, a pipe or a device is reported on stdout with the file
// name and gives false, as does text that does not parse.
bool LoadLevelXml(const std::string& path, TiXmlDocument& document);

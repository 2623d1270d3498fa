#pragma once
// The shared open-and-report steps of the model, skeleton and animation loaders. A file that
// cannot be opened and a file that fails its checks are reported the same way, through the
// message box "Loading Failed" with the text "<kind> <file> load fails"; a malformed file also
// writes its reason to standard error.

#include <string>

// Reads the whole file into `bytes`; reports and returns false when it cannot be opened.
bool ReadAssetFile(const char* kind, const std::string& file, std::string& bytes);

// Reports a file whose content failed the format checks.
void ReportBadAssetFile(const char* kind, const std::string& file, const std::string& reason);

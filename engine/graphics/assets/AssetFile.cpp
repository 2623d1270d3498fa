/*
 * Turns a failed read or a failed format check into one line on stderr and one message box, so a
 * loader only has to pass on the false it gets.
 */
#include "engine/graphics/assets/AssetFile.h"

#include <cstdio>

#include "engine/platform/MessageText.h"
#include "host/Files.h"
#include "host/MessageBox.h"

namespace {

void ShowLoadFailure(const char* kind, const std::string& file) {
    const std::string text = std::string(kind) + " " + ShortenForMessage(file) + " load fails";
    host::ShowMessageBox("Loading Failed", text.c_str());
}

}  // namespace

bool ReadAssetFile(const char* kind, const std::string& file, std::string& bytes) {
    std::string error;
    if (host::ReadDataFile(file, host::kMaxDataFileBytes, bytes, error)) return true;
    // Reported here already, so LoadAssetFile returns at once and the user sees one box.
    ReportBadAssetFile(kind, file, error);
    return false;
}

void ReportBadAssetFile(const char* kind, const std::string& file, const std::string& reason) {
    std::fprintf(stderr, "%s: [%s] %s\n", kind, ShortenForMessage(file).c_str(), reason.c_str());
    ShowLoadFailure(kind, file);
}

/*
 * Builds the settings path one level at a time, so the parent folder is created before its child.
 */
#include "engine/platform/SettingsFolder.h"

#include "host/Files.h"

void GetSettingsFolder(std::string& folder) {
    const std::string documents = host::GetDocumentsFolder();
    if (documents.empty()) return;
    folder = documents + "/Harlowen/";
    host::CreateFolder(folder);
    folder += "Ostravel/";
    host::CreateFolder(folder);
}

#pragma once
// The folder that holds the game's settings (Config.xml): Harlowen/Ostravel/ in the user's
// Documents folder.

#include <string>

// Sets `folder` to <Documents>/Harlowen/Ostravel/ (ending in a separator) and creates both
// folders. Without a Documents folder, `folder` stays as it was and nothing is created.
void GetSettingsFolder(std::string& folder);

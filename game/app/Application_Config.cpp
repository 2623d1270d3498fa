// Config.xml: the user's settings, read at start-up and written back at shut-down.

#include "game/app/Application.h"
#include "game/app/Settings.h"

#include "host/HostWindow.h"

void Application::LoadConfig() {
    const std::string path = GetConfigPath();
    ConfigValues& values = *this;
    LoadConfigFile(path, configDoc, values);
    int displayWidth = 0;
    int displayHeight = 0;
    host::GetScreenSize(&displayWidth, &displayHeight);
    CheckConfigValues(values, displayWidth, displayHeight, path);
}

void Application::SaveConfig() { SaveConfigFile(GetConfigPath(), configDoc, *this); }

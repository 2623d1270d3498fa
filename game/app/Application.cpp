#include "game/app/Application.h"

#include <cstdarg>
#include <cstdio>

Application* g_App = nullptr;
int32_t g_AppRunning = 0;
uint8_t g_Keys[256] = {};
uint8_t g_PrevKeys[256] = {};
uint8_t g_MouseButtons = 0;
uint8_t g_PrevMouseButtons = 0;
EventManager* g_EventManager = nullptr;
std::vector<int32_t> g_JoinedControllers;

void FormatText32(char (&buffer)[32], const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(buffer, sizeof buffer, format, arguments);
    va_end(arguments);
}

void FormatText128(char (&buffer)[128], const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(buffer, sizeof buffer, format, arguments);
    va_end(arguments);
}

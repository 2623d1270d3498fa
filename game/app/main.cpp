// Program entry: the application lives on this stack frame for the whole run.
#include "game/app/Application.h"

int main() {
    Application application;
    g_AppRunning = 1;
    application.Run();
    return 0;
}

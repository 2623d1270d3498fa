/*
 * Reports an error on standard error, flushed before the optional dialog opens, since that dialog
 * holds the caller until it is dismissed.
 */
#include "host/MessageBox.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace host {

void ShowMessageBox(const char* caption, const char* text) {
    std::fprintf(stderr, "%s: %s\n", caption, text);
    std::fflush(stderr);
    const char* dialogs = std::getenv("OSTRAVEL_DIALOGS");
    if (dialogs != nullptr && std::strcmp(dialogs, "1") == 0) {
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption, text, nullptr);
    }
}

}  // namespace host

#pragma once
// Message boxes ("Loading Failed", "Shader Error", "Programme Error", "Error"): always written to
// standard error as "caption: text"; a dialog opens only when OSTRAVEL_DIALOGS=1 is set.
// The program goes on either way.

namespace host {

void ShowMessageBox(const char* caption, const char* text);

}  // namespace host

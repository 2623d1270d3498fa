#pragma once
// The tweak-bar entry points the engine and the game call. No bar is ever created, so they do
// nothing: init and terminate succeed, and the event hook handles no message.

#include "host/Messages.h"

namespace host {

inline bool TweakBarInit() { return true; }
// Returns true when the bar handled the message (never).
inline bool TweakBarHandleEvent(const Message& /*message*/) { return false; }
inline void TweakBarTerminate() {}

}  // namespace host

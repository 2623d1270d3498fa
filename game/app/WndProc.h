#pragma once
// The game's window procedure: the host's dispatch hands it every window message.

#include <cstdint>

#include "host/Messages.h"

int64_t WndProc(const host::Message& message);

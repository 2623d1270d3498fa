#pragma once
// Moved to the test support library; this forwarding header keeps older includes building.
#include "tests/support/RecordingSoundDevice.h"

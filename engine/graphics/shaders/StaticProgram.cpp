/*
 * Clears the report flag before linking, so even a failed link resets it, then fetches the shared
 * and own locations.
 */
#include "engine/graphics/shaders/StaticProgram.h"

bool StaticProgram::Init() {
    reportedMissingShadowTexture = false;
    BindMeshAttributes();
    if (!LinkProgram()) return false;
    FetchLitLocations();
    color = GetUniformLocation("color");
    isReceiver = GetUniformLocation("isReceiver");
    isLightReceiver = GetUniformLocation("isLightReceiver");
    return true;
}

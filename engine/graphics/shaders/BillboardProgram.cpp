/*
 * Links the sprite program and judges success by GL's error state, not by which uniforms exist.
 */
#include "engine/graphics/shaders/BillboardProgram.h"

#include "engine/graphics/context/GLErrors.h"

bool BillboardProgram::Init() {
    // An error left over from earlier GL calls would otherwise make the final check fail.
    ClearGLErrors();
    BindAttribute("Position", 0);
    if (!LinkProgram()) return false;
    gVP = GetUniformLocation("gVP");
    gCameraPos = GetUniformLocation("gCameraPos");
    gColorMap = GetUniformLocation("gColorMap");
    gBillboardSize = GetUniformLocation("gBillboardSize");
    gTint = GetUniformLocation("gTint");
    return HasNoGLError();
}

/*
 * Adds bone inputs and a bone palette to the shared lit setup; a missing colorOverlay does not
 * fail Init.
 */
#include "engine/graphics/shaders/AnimatedProgram.h"

bool AnimatedProgram::Init() {
    BindMeshAttributes();
    BindAttribute("inputBoneIDs", 3);
    BindAttribute("inputWeights", 4);
    if (!LinkProgram()) return false;
    FetchLitLocations();
    gBones = GetUniformLocation("gBones[0]");
    colorOverlay = GetUniformLocation("colorOverlay");
    return AllFound({wvpMatrix, gBones, shaderTexture});
}

#pragma once
// Everything the draw passes need for one game object. Game objects drive their look only by
// writing the fields marked "game"; the renderer refreshes wvp and the bone palette each frame.

#include <cstdint>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

struct ObjectTemplate;
class BasicObject;

struct RenderInstance {
    ObjectTemplate* objectTemplate = nullptr;  // the object's kind; set at creation
    glm::mat4 world{1.0f};     // object to world; game
    glm::mat4 wvp{1.0f};       // view-projection x world, refreshed for visible instances
    glm::mat3 uvMatrix{1.0f};  // texture-coordinate transform (see UvMatrix.h); game
    uint8_t visible = 1;       // drawn and animated only when set; game
    uint8_t billboard = 0;     // axes replaced by the camera's, keeping their lengths; game
    uint8_t castShadow = 1;    // entered into the shadow queue; game
    uint8_t isReceiver = 1;    // "isReceiver" of the static lit program: receives shadows; game
    uint8_t isLightReceiver = 1;  // "isLightReceiver" of the static lit program; game
    uint8_t blended = 0;       // drawn in the blended pass instead of the opaque one; game
    uint8_t silhouette = 1;    // a blended instance gets its x-ray silhouette only when set; game
    glm::vec4 colour{1.0f};            // tint; alpha is the blend alpha; game
    glm::vec4 silhouetteColour{1.0f};  // colour of the x-ray silhouette; game
    float animationTime = 0.0f;   // seconds into the current clip (the renderer never advances it); game
    int32_t animationIndex = 0;   // position in the template's animation list; game
    float specularPower = 0.2f;   // game
    float specularIntensity = 1.0f;  // multiplies specularColour before upload; game
    float roughness = 0.5f;       // game
    glm::vec4 specularColour{0.8f, 0.8f, 1.0f, 0.0f};  // game
    BasicObject* owner = nullptr;  // the game object that owns the instance; never read by the renderer
    std::vector<glm::mat4> bonePalette;  // one matrix per skeleton joint for animated instances
};

#pragma once
// A point light that stands at the object's position: the level file's LightList makes one per
// entry. While registered, the renderer's point-light list holds the address of `light`.

#include <glm/vec4.hpp>

#include "engine/graphics/Lights.h"
#include "game/objects/BasicObject.h"

// The creation record of a LightObject: the light's values, then the description.
struct LightObjectDesc {
    PointLight light;
    ObjectDesc desc;

    LightObjectDesc() = default;
    // Starts from the PointLight defaults, copies the description and takes the values given;
    // the light's position is the description's position.
    LightObjectDesc(const ObjectDesc& description, float attenuationConstant, float attenuationLinear,
                    float attenuationExponent, float diffuseIntensity, float ambientIntensity,
                    const glm::vec4& diffuseColour, const glm::vec4& ambientColour);
};

class LightObject : public BasicObject {
public:
    // Unregisters the light.
    ~LightObject() override;
    // Light position = (position.z, position.x, -position.y), then box and world matrix.
    void Update() override;
    // Unregisters the light; the object stays in its list and is not parked. A second call finds
    // nothing to remove.
    void Deactivate() override;
    // Takes the record's light and description and registers the light with the renderer.
    virtual void Init(const LightObjectDesc& record);

    PointLight light;
};

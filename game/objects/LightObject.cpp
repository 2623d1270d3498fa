/*
 * Ties a point light's registration to a game object's life. Init copies the record and registers
 * the light by address, Update moves it with the object, and both Deactivate and the destructor
 * take it off the renderer's list, so that list keeps no address of a destroyed light.
 */
#include "game/objects/LightObject.h"

#include "game/level/Level.h"
#include "game/objects/Creators.h"

LightObjectDesc::LightObjectDesc(const ObjectDesc& description, float attenuationConstant, float attenuationLinear,
                                 float attenuationExponent, float diffuseIntensity, float ambientIntensity,
                                 const glm::vec4& diffuseColour, const glm::vec4& ambientColour)
    : desc(description) {
    light.attenuationConstant = attenuationConstant;
    light.attenuationLinear = attenuationLinear;
    light.attenuationExponent = attenuationExponent;
    light.diffuseIntensity = diffuseIntensity;
    light.ambientIntensity = ambientIntensity;
    light.diffuseColor = diffuseColour;
    light.ambientColor = ambientColour;
    light.position = description.position;
}

LightObject::~LightObject() { RemovePointLight(&light); }

void LightObject::Update() {
    // The axes are reordered for the light: an object at (1, 2, 3) puts it at (3, 1, -2). This
    // replaces the unswapped position the record's constructor stored.
    light.position = glm::vec3(desc.position.z, desc.position.x, -desc.position.y);
    BasicObject::Update();
}

void LightObject::Deactivate() { RemovePointLight(&light); }

void LightObject::Init(const LightObjectDesc& record) {
    light = record.light;
    BasicObject::InitFromDesc(record.desc);
    AddPointLight(&light);
}

BasicObject* CreateLightObject(const void* record) { return CreateAndInit<LightObject, LightObjectDesc>(record); }

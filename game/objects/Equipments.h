#pragma once
// Equipment a player carries (its shield, a 360-degree shield): a moving object with a name,
// positioned by its owner every frame.

#include <string>

#include "game/objects/DynamicObject.h"

class Equipments : public DynamicObject {
public:
    // Does nothing: the concrete equipment steps and updates itself.
    void Update() override {}
    // Stores the equipment's name.
    virtual void SetName(const std::string& newName) { name = newName; }

    std::string name;
};

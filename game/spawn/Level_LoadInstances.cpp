// The level file's object sections: the object instances with their render settings per type, and
// the point lights. Both run at every match start into empty lists.

#include <cstdio>
#include <optional>

#include "engine/graphics/Renderer.h"
#include "engine/graphics/assets/RenderInstance.h"
#include "game/level/Level.h"
#include "game/objects/BasicObject.h"
#include "game/objects/Creators.h"
#include "game/objects/EMP.h"
#include "game/objects/LightObject.h"
#include "game/objects/ParticleEffects.h"
#include "game/objects/PowerUps.h"

namespace {

// What the reader does with a new instance of each type it makes.
struct InstanceSettings {
    bool specular = true;   // the file's specular values go to the render instance
    uint8_t castShadow = 1;
    uint8_t isReceiver = 1;
    uint8_t visible = 1;
    uint8_t blended = 0;
    bool transparent = false;  // colour (1, 1, 1, 0)
};

// The settings of the types an instance may have; none for the others (players and ghosts, made
// by the match, and kinds that have sections of their own or are made at run time).
std::optional<InstanceSettings> SettingsOfType(ObjectType type) {
    InstanceSettings noShadow;
    noShadow.castShadow = 0;
    noShadow.isReceiver = 0;
    switch (type) {
        case ObjectType::Object:
        case ObjectType::ArenaFloor:
        case ObjectType::PowerUp:
            return InstanceSettings{};
        case ObjectType::Spawner:
        case ObjectType::Marker:
        case ObjectType::NoShadowObject:
            return noShadow;
        case ObjectType::Wall: {
            InstanceSettings wall = noShadow;
            wall.visible = 0;
            return wall;
        }
        case ObjectType::Emp: {
            InstanceSettings emp = noShadow;
            emp.specular = false;
            return emp;
        }
        case ObjectType::PowerUpSpawner: {
            InstanceSettings spawner = noShadow;
            spawner.specular = false;
            spawner.blended = 1;
            spawner.transparent = true;
            return spawner;
        }
        case ObjectType::PlayerWall: {
            InstanceSettings wall = noShadow;
            wall.specular = false;
            wall.visible = 0;
            return wall;
        }
        case ObjectType::AnimatedUV: {
            InstanceSettings board = noShadow;
            board.blended = 1;
            return board;
        }
        default:
            return std::nullopt;
    }
}

// Reads one number attribute the file is expected to give; a missing or unreadable one is
// reported and leaves the target as it was.
void ReadExpected(const TiXmlElement& entry, const char* name, float& target, const char* entryName,
                  const std::string& fileName) {
    if (entry.QueryFloatAttribute(name, &target) == TIXML_SUCCESS) return;
    std::printf("Level error: [%s] %s lacks a readable %s\n", fileName.c_str(), entryName, name);
}

glm::vec3 ReadVec3(const TiXmlElement& entry, const char* x, const char* y, const char* z, glm::vec3 value,
                   const char* entryName, const std::string& fileName, bool expected) {
    if (!expected) {
        entry.QueryFloatAttribute(x, &value.x);
        entry.QueryFloatAttribute(y, &value.y);
        entry.QueryFloatAttribute(z, &value.z);
        return value;
    }
    ReadExpected(entry, x, value.x, entryName, fileName);
    ReadExpected(entry, y, value.y, entryName, fileName);
    ReadExpected(entry, z, value.z, entryName, fileName);
    return value;
}

// Makes the object with its type's creator and the full record the creator expects.
BasicObject* CreateInstance(Level& level, const ObjectDesc& description) {
    switch (description.type) {
        case ObjectType::PowerUp: {
            PowerUpDesc record;
            record.desc = description;
            return CallCreator(level.objectCreators, description.type, &record);
        }
        case ObjectType::Emp: {
            EmpDesc record;
            record.desc = description;
            return CallCreator(level.objectCreators, description.type, &record);
        }
        default:
            return CallCreator(level.objectCreators, description.type, &description);
    }
}

void ApplySettings(const InstanceSettings& settings, const TiXmlElement& entry, const char* name,
                   const std::string& fileName, RenderInstance& instance) {
    if (settings.specular) {
        glm::vec3 colour = ReadVec3(entry, "SpecularR", "SpecularG", "SpecularB", glm::vec3(0.0f), name, fileName, false);
        instance.specularColour = glm::vec4(colour, 0.0f);
        ReadExpected(entry, "SpecularIntensity", instance.specularIntensity, name, fileName);
        ReadExpected(entry, "SpecularPower", instance.specularPower, name, fileName);
        ReadExpected(entry, "SpecularRoughness", instance.roughness, name, fileName);
    }
    instance.castShadow = settings.castShadow;
    instance.isReceiver = settings.isReceiver;
    instance.visible = settings.visible;
    instance.blended = settings.blended;
    if (settings.transparent) instance.colour = glm::vec4(1.0f, 1.0f, 1.0f, 0.0f);
}

void ReadInstance(const TiXmlElement& entry, Level& level, const std::string& fileName) {
    const char* name = entry.Attribute("Name");
    int32_t refId = 0;
    int32_t type = 0;
    if (name == nullptr || entry.QueryIntAttribute("refId", &refId) != TIXML_SUCCESS ||
        entry.QueryIntAttribute("type", &type) != TIXML_SUCCESS) {
        std::printf("Level error: [%s] a GameObjectInstance lacks its Name, refId or type; skipped\n",
                    fileName.c_str());
        return;
    }
    const std::optional<InstanceSettings> settings = SettingsOfType(static_cast<ObjectType>(type));
    if (!settings) {
        std::printf("Level error: [%s] instance %s has type %d, which the instance list cannot make; skipped\n",
                    fileName.c_str(), name, type);
        return;
    }
    const auto kind = level.templates.find(refId);
    if (kind == level.templates.end()) {
        std::printf("Level error: [%s] instance %s names GameObject id %d, which the file does not define; skipped\n",
                    fileName.c_str(), name, refId);
        return;
    }
    const glm::vec3 position = ReadVec3(entry, "PosX", "PosY", "PosZ", glm::vec3(0.0f), name, fileName, true);
    const glm::vec3 scale = ReadVec3(entry, "ScaleX", "ScaleY", "ScaleZ", glm::vec3(1.0f), name, fileName, true);
    const glm::vec3 rotation = ReadVec3(entry, "RotX", "RotY", "RotZ", glm::vec3(0.0f), name, fileName, false);
    const ObjectDesc description(static_cast<ObjectType>(type), refId, name, rotation, position, scale);

    BasicObject* object = CreateInstance(level, description);
    if (object == nullptr) return;
    RenderInstance* instance = level.renderer->CreateRenderInstance(kind->second, object);
    object->desc.renderInstance = instance;
    ApplySettings(*settings, entry, name, fileName, *instance);
    if (description.type == ObjectType::Spawner) {
        level.spawnPoints.push_back(object->desc.position);
        object->Park();
    }
    level.objectLists.Add(*CategoryOfType(description.type), object);
}

void ReadLight(const TiXmlElement& entry, Level& level, int32_t templateIndex, const std::string& fileName) {
    int32_t type = static_cast<int32_t>(ObjectType::Light);
    if (entry.QueryIntAttribute("type", &type) != TIXML_SUCCESS) {
        std::printf("Level error: [%s] a Light lacks a readable type\n", fileName.c_str());
    }
    float ambientIntensity = 0.0f;
    float diffuseIntensity = 0.0f;
    ReadExpected(entry, "AIntensity", ambientIntensity, "a Light", fileName);
    ReadExpected(entry, "DIntensity", diffuseIntensity, "a Light", fileName);
    const glm::vec3 ambient = ReadVec3(entry, "AmbientR", "AmbientG", "AmbientB", glm::vec3(0.0f), "", fileName, false);
    const glm::vec3 diffuse = ReadVec3(entry, "DiffuseR", "DiffuseG", "DiffuseB", glm::vec3(0.0f), "", fileName, false);
    const glm::vec3 attenuation =
        ReadVec3(entry, "AttentuationA", "AttentuationB", "AttentuationC", glm::vec3(0.0f), "", fileName, false);
    const glm::vec3 position = ReadVec3(entry, "PosX", "PosY", "PosZ", glm::vec3(0.0f), "", fileName, false);

    const ObjectDesc description(static_cast<ObjectType>(type), 0, "Light", glm::vec3(0.0f), position, glm::vec3(1.0f));
    const LightObjectDesc record(description, attenuation.x, attenuation.y, attenuation.z, diffuseIntensity,
                                 ambientIntensity, glm::vec4(diffuse, 0.0f), glm::vec4(ambient, 0.0f));
    BasicObject* object = CallCreator(level.objectCreators, ObjectType::Light, &record);
    if (object == nullptr) return;
    object->desc.renderInstance = level.renderer->CreateRenderInstance(templateIndex, object);
    object->desc.renderInstance->visible = 0;
    level.objectLists.Add(ObjectCategory::Lights, object);
}

}  // namespace

void Level::LoadObjectInstances() {
    const TiXmlElement* section = document.FirstChildElement("GameObjectInstanceList");
    if (section == nullptr || renderer == nullptr) return;
    const std::string fileName = document.Value();
    for (const TiXmlElement* entry = section->FirstChildElement("GameObjectInstance"); entry != nullptr;
         entry = entry->NextSiblingElement()) {
        ReadInstance(*entry, *this, fileName);
    }
    std::fflush(stdout);
}

void Level::LoadLightList() {
    const TiXmlElement* section = document.FirstChildElement("LightList");
    if (section == nullptr || renderer == nullptr) return;
    const std::string fileName = document.Value();
    const auto kind = templates.find(kEmitterTemplateId);
    if (kind == templates.end()) {
        std::printf("Level error: [%s] defines no GameObject of id %d for its lights; none made\n", fileName.c_str(),
                    kEmitterTemplateId);
        std::fflush(stdout);
        return;
    }
    for (const TiXmlElement* entry = section->FirstChildElement("Light"); entry != nullptr;
         entry = entry->NextSiblingElement()) {
        ReadLight(*entry, *this, kind->second, fileName);
    }
    std::fflush(stdout);
}

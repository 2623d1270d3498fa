// The level file's object sections: the object instances with their render settings per type, and
// the point lights. Both run at every match start into empty lists.

#include <cstdio>
#include <optional>

#include "engine/graphics/Renderer.h"
#include "engine/graphics/assets/RenderInstance.h"
#include "engine/platform/MessageText.h"
#include "game/level/Level.h"
#include "game/level/LevelNumbers.h"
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
    // The defaults describe a visible, opaque object that takes part in shadows; SettingsOfType
    // writes down only the departures from them.
    uint8_t castShadow = 1;
    uint8_t isReceiver = 1;
    uint8_t visible = 1;
    uint8_t blended = 0;
    bool transparent = false;  // colour (1, 1, 1, 0)
};

// The settings of the types an instance may have; none for the others (players and ghosts, made
// by the match, and kinds that have sections of their own or are made at run time).
std::optional<InstanceSettings> SettingsOfType(ObjectType type) {
    // Common starting point for the eight types that neither cast nor receive shadows; each case
    // below copies it and changes what else differs.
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
        // Differs from PlayerWall only in specular. A Wall's specular numbers are still read, so a
        // bad one rejects the entry even though the wall is not drawn.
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
        // Visible stays 1 here; the spawner starts out unseen through blending with a colour of
        // alpha 0, not through the visible flag.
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
        // The type comes from a cast of the file's number, so a value that matches no enumerator
        // also ends here and is refused.
        default:
            return std::nullopt;
    }
}

// The numbers of one instance, read before anything is made. Without a specular value the
// render instance keeps its own.
struct InstanceNumbers {
    glm::vec3 position{0.0f};
    glm::vec3 scale{1.0f};
    glm::vec3 rotation{0.0f};
    glm::vec3 specularColour{0.0f};
    // The defaults are taken from a fresh RenderInstance, so writing them back in ApplySettings
    // changes nothing for a value the file leaves out.
    float specularIntensity = RenderInstance{}.specularIntensity;
    float specularPower = RenderInstance{}.specularPower;
    float roughness = RenderInstance{}.roughness;
};

// Reads them all; false when one is bad (reported with the instance skipped).
bool ReadInstanceNumbers(EntryNumbers& read, bool specular, InstanceNumbers& numbers) {
    read.Vec3("PosX", "PosY", "PosZ", kPositionRange, numbers.position, true);
    read.Vec3("ScaleX", "ScaleY", "ScaleZ", kScaleRange, numbers.scale, true);
    read.Vec3("RotX", "RotY", "RotZ", kDegreesRange, numbers.rotation, false);
    // For types without specular the attributes are not even looked at, so a bad one there cannot
    // reject the instance.
    if (specular) {
        read.Vec3("SpecularR", "SpecularG", "SpecularB", kColourRange, numbers.specularColour, false);
        read.Real("SpecularIntensity", kColourRange, numbers.specularIntensity, true);
        read.Real("SpecularPower", kColourRange, numbers.specularPower, true);
        read.Real("SpecularRoughness", kRoughnessRange, numbers.roughness, true);
    }
    // Asked once after all the reads, so one bad number does not keep the others from being
    // checked.
    return read.AllGood();
}

// Makes the object with its type's creator and the full record the creator expects.
BasicObject* CreateInstance(Level& level, const ObjectDesc& description) {
    // Creators get an untyped pointer, so the record built here must match the one registered for
    // the type. PowerUp and Emp wrap the description in a larger record whose other fields keep
    // their defaults. Those records are locals of this call, so a creator must not hold on to the
    // pointer.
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

void ApplySettings(const InstanceSettings& settings, const InstanceNumbers& numbers, RenderInstance& instance) {
    // When specular is off, the render instance keeps the values it was created with.
    if (settings.specular) {
        instance.specularColour = glm::vec4(numbers.specularColour, 0.0f);
        instance.specularIntensity = numbers.specularIntensity;
        instance.specularPower = numbers.specularPower;
        instance.roughness = numbers.roughness;
    }
    instance.castShadow = settings.castShadow;
    instance.isReceiver = settings.isReceiver;
    instance.visible = settings.visible;
    instance.blended = settings.blended;
    if (settings.transparent) instance.colour = glm::vec4(1.0f, 1.0f, 1.0f, 0.0f);
}

// Checks everything about the entry before making anything: the ids, then the type, then the
// template, then the remaining numbers. A refused entry therefore leaves no object, render
// instance or spawn point behind, and loading goes on with the next one.
void ReadInstance(const TiXmlElement& entry, Level& level, const std::string& fileName) {
    EntryNumbers read(entry, fileName, "the instance is skipped");
    const char* name = entry.Attribute("Name");
    int32_t refId = 0;
    int32_t type = 0;
    // Presence is tested apart from the value, because both numbers start at 0 and a 0 alone would
    // not tell an absent attribute from one written as 0.
    const bool hasIds = entry.Attribute("refId") != nullptr && entry.Attribute("type") != nullptr;
    read.Whole("refId", refId);
    read.Whole("type", type);
    if (!read.AllGood()) return;
    if (name == nullptr || !hasIds) {
        std::printf("Level error: [%s] %s lacks its Name, refId or type; skipped\n", fileName.c_str(),
                    read.Source().element.c_str());
        return;
    }
    const std::optional<InstanceSettings> settings = SettingsOfType(static_cast<ObjectType>(type));
    if (!settings) {
        std::printf("Level error: [%s] instance %s has type %d, which the instance list cannot make; skipped\n",
                    fileName.c_str(), ShortenForMessage(name).c_str(), type);
        return;
    }
    // refId selects the template, whose mapped value is what the renderer needs to build the
    // render instance.
    const auto kind = level.templates.find(refId);
    if (kind == level.templates.end()) {
        std::printf("Level error: [%s] instance %s names GameObject id %d, which the file does not define; skipped\n",
                    fileName.c_str(), ShortenForMessage(name).c_str(), refId);
        return;
    }
    InstanceNumbers numbers;
    if (!ReadInstanceNumbers(read, settings->specular, numbers)) return;
    // Rotation comes before position in this argument list. Both are vec3, so swapping them would
    // compile without a warning.
    const ObjectDesc description(static_cast<ObjectType>(type), refId, name, numbers.rotation, numbers.position,
                                 numbers.scale);

    BasicObject* object = CreateInstance(level, description);
    if (object == nullptr) return;
    // The object has to exist first because the render instance is created for it; the link back
    // and the render settings can only follow afterwards.
    RenderInstance* instance = level.renderer->CreateRenderInstance(kind->second, object);
    object->desc.renderInstance = instance;
    ApplySettings(*settings, numbers, *instance);
    if (description.type == ObjectType::Spawner) {
        // The position is recorded before Park, so the spawn point does not depend on what parking
        // does to the object. Spawn points end up in the file order of their entries.
        level.spawnPoints.push_back(object->desc.position);
        object->Park();
    }
    // The category is dereferenced without a test, so a type added to SettingsOfType needs a
    // category as well.
    level.objectLists.Add(*CategoryOfType(description.type), object);
}

void ReadLight(const TiXmlElement& entry, Level& level, int32_t templateIndex, const std::string& fileName) {
    EntryNumbers read(entry, fileName, "the light is skipped");
    // Starts out as Light; a missing attribute is reported below but, unlike in ReadInstance, does
    // not by itself end the reading.
    int32_t type = static_cast<int32_t>(ObjectType::Light);
    if (entry.Attribute("type") == nullptr) {
        std::printf("Level error: [%s] %s lacks its type\n", fileName.c_str(), read.Source().element.c_str());
    }
    read.Whole("type", type);
    float ambientIntensity = 0.0f;
    float diffuseIntensity = 0.0f;
    glm::vec3 ambient(0.0f);
    glm::vec3 diffuse(0.0f);
    glm::vec3 attenuation(0.0f);
    glm::vec3 position(0.0f);
    read.Real("AIntensity", kColourRange, ambientIntensity, true);
    read.Real("DIntensity", kColourRange, diffuseIntensity, true);
    read.Vec3("AmbientR", "AmbientG", "AmbientB", kColourRange, ambient, false);
    read.Vec3("DiffuseR", "DiffuseG", "DiffuseB", kColourRange, diffuse, false);
    // The lookup uses exactly this spelling, so level files have to carry it too.
    read.Vec3("AttentuationA", "AttentuationB", "AttentuationC", kColourRange, attenuation, false);
    read.Vec3("PosX", "PosY", "PosZ", kPositionRange, position, false);
    if (!read.AllGood()) return;

    const ObjectDesc description(static_cast<ObjectType>(type), 0, "Light", glm::vec3(0.0f), position, glm::vec3(1.0f));
    // The diffuse intensity goes before the ambient one, the reverse of the order in which they
    // were read; both are floats, so a swap would go unnoticed.
    const LightObjectDesc record(description, attenuation.x, attenuation.y, attenuation.z, diffuseIntensity,
                                 ambientIntensity, glm::vec4(diffuse, 0.0f), glm::vec4(ambient, 0.0f));
    // The key is fixed to Light, as is the list below, so the file's type number only reaches the
    // description and does not change which creator runs.
    BasicObject* object = CallCreator(level.objectCreators, ObjectType::Light, &record);
    if (object == nullptr) return;
    object->desc.renderInstance = level.renderer->CreateRenderInstance(templateIndex, object);
    // The light owns a render instance like other objects, but its model is not drawn.
    object->desc.renderInstance->visible = 0;
    level.objectLists.Add(ObjectCategory::Lights, object);
}

}  // namespace

// Needs the templates filled and RegisterCreators called beforehand. A file without the section
// simply yields no instances, with no message.
void Level::LoadObjectInstances() {
    const TiXmlElement* section = document.FirstChildElement("GameObjectInstanceList");
    if (section == nullptr || renderer == nullptr) return;
    // TinyXML keeps a loaded document's file name as its value; the messages quote it.
    const std::string fileName = document.Value();
    for (const TiXmlElement* entry = section->FirstChildElement("GameObjectInstance"); entry != nullptr;
         entry = entry->NextSiblingElement()) {
        ReadInstance(*entry, *this, fileName);
    }
    // One flush after the whole list pushes out the messages of all skipped entries together.
    std::fflush(stdout);
}

void Level::LoadLightList() {
    const TiXmlElement* section = document.FirstChildElement("LightList");
    if (section == nullptr || renderer == nullptr) return;
    const std::string fileName = document.Value();
    // All lights share this one template, so it is looked up once before the loop; without it no
    // light is made, however many the section lists.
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

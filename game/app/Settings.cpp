#include "game/app/Settings.h"

#include "engine/memory/MemoryManager.h"
#include "engine/platform/MessageText.h"
#include "engine/platform/XmlFile.h"

#include <tinyxml.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>

PlayerProperties* g_PlayerProperties = nullptr;
WeaponEntry* g_WeaponTable = nullptr;

namespace {

const char* const kPlayerPropertiesPath = "data/GameSettings/PlayerProperties.xml";
const char* const kWeaponPropertiesPath = "data/GameSettings/WeaponProperties.xml";

// The two tuning files as loaded, kept for the run.
TiXmlDocument g_PlayerPropertiesDoc;
TiXmlDocument g_WeaponPropertiesDoc;

// A tuning file is a short list of records, two levels deep.
constexpr size_t kMaxTuningBytes = 1u << 20;
constexpr int kMaxTuningDepth = 4;

// Loads a tuning file; false (with a message) when it cannot be read. A file that cannot be parsed
// whole is reported and read as far as it goes: the records and attributes before the fault.
bool LoadTuningFile(TiXmlDocument& doc, const char* path) {
    std::string error;
    if (LoadXmlFile(doc, path, error, kMaxTuningBytes, kMaxTuningDepth)) return true;
    if (doc.FirstChildElement() != nullptr) {
        std::printf("SETTINGS: [%s] cannot be parsed whole (%s); reading what comes before the fault\n", path,
                    error.c_str());
        return true;
    }
    std::printf("SETTINGS: [%s] cannot be loaded (%s); its values stay 0\n", path, error.c_str());
    return false;
}

void ReportUnreadable(const TiXmlElement& element, const char* name, const char* path) {
    const char* text = element.Attribute(name);
    if (text == nullptr) {
        std::printf("SETTINGS: [%s] %s (line %d) has no %s\n", path, element.Value(), element.Row(), name);
    } else {
        std::printf("SETTINGS: [%s] %s (line %d) %s \"%s\" is unreadable\n", path, element.Value(), element.Row(),
                    name, ShortenForMessage(text).c_str());
    }
}

// An attribute as a whole number in [low, high] (leading digits, as the C library reads them).
bool ReadWhole(const TiXmlElement& element, const char* name, long long low, long long high, long long& value) {
    const char* text = element.Attribute(name);
    if (text == nullptr) return false;
    char* end = nullptr;
    errno = 0;
    value = std::strtoll(text, &end, 10);
    return end != text && errno == 0 && value >= low && value <= high;
}

// Reads an attribute into `target` when it is there and readable; says so otherwise.
void ReadInt(const TiXmlElement& element, const char* name, int32_t& target, const char* path) {
    long long value = 0;
    if (ReadWhole(element, name, INT32_MIN, INT32_MAX, value)) {
        target = static_cast<int32_t>(value);
    } else {
        ReportUnreadable(element, name, path);
    }
}

// A float must be finite: an infinite mass or speed would turn the physics into NaN.
void ReadFloat(const TiXmlElement& element, const char* name, float& target, const char* path) {
    float value = 0.0f;
    if (element.QueryFloatAttribute(name, &value) == TIXML_SUCCESS && std::isfinite(value)) {
        target = value;
    } else {
        ReportUnreadable(element, name, path);
    }
}

void ReadWeapon(const TiXmlElement& element, WeaponEntry& row) {
    const char* name = element.Attribute("Name");
    row.Name = name != nullptr ? name : "";
    int32_t integer = row.Type;
    ReadInt(element, "Type", integer, kWeaponPropertiesPath);
    row.Type = static_cast<uint8_t>(integer);  // low 8 bits
    integer = row.ProjectileType;
    ReadInt(element, "ProjectileType", integer, kWeaponPropertiesPath);
    row.ProjectileType = static_cast<int8_t>(static_cast<uint8_t>(integer));
    ReadFloat(element, "ReloadTime", row.ReloadTime, kWeaponPropertiesPath);
    ReadFloat(element, "FiringRate", row.FiringRate, kWeaponPropertiesPath);
    long long magazine = 0;
    if (ReadWhole(element, "MagazineSize", 0, UINT32_MAX, magazine)) {
        row.MagazineSize = static_cast<uint32_t>(magazine);
    } else {
        ReportUnreadable(element, "MagazineSize", kWeaponPropertiesPath);
    }
}

}  // namespace

void LoadPlayerProperties() {
    FreePlayerProperties();
    // Published even when the file is missing, so the players always find a record.
    g_PlayerProperties = NewObject<PlayerProperties>();
    if (!LoadTuningFile(g_PlayerPropertiesDoc, kPlayerPropertiesPath)) return;
    const TiXmlElement* element = g_PlayerPropertiesDoc.FirstChildElement("PlayerProperties");
    if (element == nullptr) {
        std::printf("SETTINGS: [%s] has no PlayerProperties element; its values stay 0\n", kPlayerPropertiesPath);
        return;
    }
    PlayerProperties& p = *g_PlayerProperties;
    const char* path = kPlayerPropertiesPath;
    ReadInt(*element, "WeaponType", p.WeaponType, path);
    ReadFloat(*element, "Mass", p.Mass, path);
    ReadFloat(*element, "FiringRate", p.FiringRate, path);
    ReadFloat(*element, "MovementSpeed", p.MovementSpeed, path);
    ReadFloat(*element, "MaxSpeed", p.MaxSpeed, path);
    ReadFloat(*element, "NormalRot", p.NormalRot, path);
    ReadFloat(*element, "BlockRot", p.BlockRot, path);
    ReadFloat(*element, "ShootRot", p.ShootRot, path);
    ReadInt(*element, "DefaultLife", p.DefaultLife, path);
    ReadFloat(*element, "ShieldOffsetH", p.ShieldOffsetH, path);
    ReadFloat(*element, "ShieldOffsetR", p.ShieldOffsetR, path);
    ReadFloat(*element, "ShieldOffsetAngle", p.ShieldOffsetAngle, path);
    ReadFloat(*element, "ShieldOffsetPlayerAngle", p.ShieldOffsetPlayerAngle, path);
}

void FreePlayerProperties() {
    DeleteObject(g_PlayerProperties);
    g_PlayerProperties = nullptr;
}

void LoadWeaponProperties() {
    FreeWeaponTable();
    void* storage = MemoryManager::Allocate(static_cast<uint32_t>(sizeof(WeaponEntry) * kWeaponTableRows));
    g_WeaponTable = static_cast<WeaponEntry*>(storage);
    for (int i = 0; i < kWeaponTableRows; ++i) new (&g_WeaponTable[i]) WeaponEntry();

    if (!LoadTuningFile(g_WeaponPropertiesDoc, kWeaponPropertiesPath)) return;
    const TiXmlElement* list = g_WeaponPropertiesDoc.FirstChildElement("WeaponList");
    const TiXmlElement* weapon = list != nullptr ? list->FirstChildElement("Weapon") : nullptr;
    if (weapon == nullptr) {
        std::printf("SETTINGS: [%s] has no WeaponList with a Weapon; the table stays empty\n", kWeaponPropertiesPath);
        return;
    }
    // The first Weapon, then every following element whatever its name.
    int row = 0;
    for (; weapon != nullptr && row < kWeaponTableRows; weapon = weapon->NextSiblingElement(), ++row) {
        ReadWeapon(*weapon, g_WeaponTable[row]);
    }
    if (weapon != nullptr) {
        std::printf("SETTINGS: [%s] holds more than %d weapons; the rest are ignored\n", kWeaponPropertiesPath,
                    kWeaponTableRows);
    }
}

void FreeWeaponTable() {
    if (g_WeaponTable == nullptr) return;
    for (int i = 0; i < kWeaponTableRows; ++i) g_WeaponTable[i].~WeaponEntry();
    MemoryManager::Free(g_WeaponTable);
    g_WeaponTable = nullptr;
}

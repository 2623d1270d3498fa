#pragma once
// The settings and tuning files: Config.xml in the user's settings folder (window, volumes,
// full screen; read at start-up, written at shut-down) and the two tuning files of
// data/GameSettings/ (the players' movement, life and shield placement, and the weapon table),
// read once at start-up.

#include <cstdint>
#include <string>

class TiXmlDocument;

// The players' tuning record, from the `PlayerProperties` element of PlayerProperties.xml.
struct PlayerProperties {
    int32_t WeaponType = 0;  // kept only
    float Mass = 0.0f;       // the body's ground friction, and the mass in player contacts
    float FiringRate = 0.0f;  // kept only
    float MovementSpeed = 0.0f;  // acceleration per second while a move input is held
    float MaxSpeed = 0.0f;       // per-axis speed limit (halved while aiming or charging)
    float NormalRot = 0.0f;      // turning: 40 / NormalRot degrees per second
    float BlockRot = 0.0f;       // the same while deflecting a laser
    float ShootRot = 0.0f;       // kept only
    int32_t DefaultLife = 0;     // health at every (re)spawn; a laser hit takes 100
    float ShieldOffsetH = 0.0f;  // height of the blocking shield above the player
    float ShieldOffsetR = 0.0f;  // its distance from the player
    float ShieldOffsetAngle = 0.0f;        // added to the heading for the shield's own rotation
    float ShieldOffsetPlayerAngle = 0.0f;  // added to the heading for the shield's direction
};

// One row of the weapon table, from one `Weapon` element of WeaponProperties.xml.
struct WeaponEntry {
    uint8_t Type = 0;           // kept only
    int8_t ProjectileType = 0;  // what the weapon fires: 0 charged shot, 1 laser, 2 laser guide
    float ReloadTime = 0.0f;
    float FiringRate = 0.0f;  // seconds to fill the cool-down meter while firing or charging
    uint32_t MagazineSize = 0;  // a primary weapon with 0 never fires
    std::string Name;
};

constexpr int kWeaponTableRows = 10;

// The tuning record and the ten-row weapon table, allocated at start-up (filled as far as the
// files allow) and freed after the frame loop; null before and after.
extern PlayerProperties* g_PlayerProperties;
extern WeaponEntry* g_WeaponTable;

// Reads data/GameSettings/PlayerProperties.xml into a new record published in g_PlayerProperties.
// A missing file, element or attribute leaves fields at 0 and says so on standard output.
void LoadPlayerProperties();
// Reads data/GameSettings/WeaponProperties.xml into a new table of kWeaponTableRows rows published
// in g_WeaponTable; rows past the file's entries stay empty, entries past the table are ignored.
void LoadWeaponProperties();
// Releases the weapon table (names included) and clears g_WeaponTable.
void FreeWeaponTable();
// Releases the tuning record and clears g_PlayerProperties.
void FreePlayerProperties();

// The eleven Config.xml values in file order, with their built-in defaults.
struct ConfigValues {
    int32_t posX = 0;
    int32_t posY = 0;
    int32_t screenWidth = 1280;
    int32_t screenHeight = 720;
    int32_t bufferWidth = 1280;
    int32_t bufferHeight = 720;
    float sfx = 1.0f;    // 0..1
    float music = 1.0f;  // 0..1
    uint8_t muted = 1;
    uint8_t fullscreen = 1;
    uint8_t vsync = 0;
};

constexpr int kConfigValueCount = 11;

// Config.xml in the user's settings folder.
std::string GetConfigPath();
// Loads `path` into `doc` and reads the values by position (element names are not compared;
// comments between elements are skipped). Every value that is missing or unreadable takes its
// default and is reported; the others are taken (volumes clamped to 0..1). A file that
// cannot be parsed gives the values before the fault, one that cannot be read none; either is
// kept as <path>.bak when it is a regular file, since the next save replaces it.
void LoadConfigFile(const std::string& path, TiXmlDocument& doc, ConfigValues& values);
// Puts back the defaults, with a message naming `path`, for a window or buffer size below
// 320 x 200 or larger than the display (when its size is known, i.e. at least 320 x 200), and for
// a position whose window edge would pass the int range.
void CheckConfigValues(ConfigValues& values, int displayWidth, int displayHeight, const std::string& path);
// Writes the values into the eleven elements of `doc` (adding the ones it lacks) and saves it to
// `path` through a temporary file renamed over the old one. False, with a message giving the
// system's reason, when it could not be saved.
bool SaveConfigFile(const std::string& path, TiXmlDocument& doc, const ConfigValues& values);
// The shortest decimal text that reads back as the same float ("1", "0.5", "0.537").
std::string FormatConfigReal(float value);

#pragma once
// The level file around the readers of Level: loading it into the level's document and checking
// that it defines, and could load, the object kinds the match cannot do without.

#include <cstdint>
#include <string>

class Level;

// GameObject ids every level must define: the players, their ghosts, the laser, the shield and
// the markers.
constexpr int32_t kRequiredObjectIds[] = {2, 12, 13, 14, 15, 16, 17, 18, 8, 24, 25, 26, 27, 29};

// GameObject ids of the characters: the four players and their ghosts.
constexpr int32_t kCharacterObjectIds[] = {2, 12, 13, 14, 15, 16, 17, 18};

// Loads the level file at `path` into level.document, whose value becomes the path (the readers
// name it in their messages). False, reported with the reason, when it cannot be read.
bool LoadLevelDocument(Level& level, const std::string& path);

// Whether every required id has a template (after LoadGameProperties); each missing one is
// reported with the file name.
bool HasRequiredObjectIds(const Level& level);

// Whether the characters' models and skeletons loaded (after LoadGameProperties): a match of
// invisible players cannot be played. Each file that did not load is reported once, with the
// level's file name; ids the level lacks are left to HasRequiredObjectIds.
bool HasLoadedCharacters(const Level& level);

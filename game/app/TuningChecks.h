#pragma once
// Checks the player tuning and the two weapon rows the players use, right after the tuning files
// are read: a value the game would divide by, or that would stop a weapon or a match for good, is
// reported and replaced by the shipped value.

struct PlayerProperties;
struct WeaponEntry;

// Replaces (with a message naming the file and the value) a mass, rotation value or shield radius of
// 0 or less, a DefaultLife outside 1-100, a firing rate of 0 or less and a magazine below 1 in rows
// 0 and 1. Returns how many values were replaced. Null records are left alone.
int ValidateTuning(PlayerProperties* tuning, WeaponEntry* weapons);

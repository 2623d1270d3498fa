#include "host/KeyCodes.h"

#include <gtest/gtest.h>

namespace {

// Scancodes are USB HID keyboard usage numbers, written out here independently of SDL's names.
struct KeyCase {
    int scancode;
    uint8_t code;
};

TEST(KeyCodes, PhysicalKeysGiveTheGameCodes) {
    const KeyCase cases[] = {
        {4, 'A'},     {7, 'D'},       {22, 'S'},      {26, 'W'},      {21, 'R'},   {29, 'Z'},
        {30, '1'},    {38, '9'},      {39, '0'},      {40, 0x0D},     {41, 0x1B},  {44, 0x20},
        {58, 0x70},   {61, 0x73},     {69, 0x7B},     {74, 0x24},     {79, 0x27},  {80, 0x25},
        {81, 0x28},   {82, 0x26},
        // keypad 1..9 then 0: always the keypad codes, whatever NumLock says
        {89, 0x61},   {92, 0x64},     {94, 0x66},     {96, 0x68},     {97, 0x69},  {98, 0x60},
    };
    for (const KeyCase& key : cases) {
        EXPECT_EQ(host::KeyCodeFromScancode(key.scancode), key.code) << "scancode " << key.scancode;
    }
}

TEST(KeyCodes, KeysWithoutACodeGiveZero) {
    // unknown, Tab, Backspace, keypad Enter, keypad '.', left Shift, F13, out of range
    for (int scancode : {0, 43, 42, 88, 99, 225, 104, 300, -1}) {
        EXPECT_EQ(host::KeyCodeFromScancode(scancode), 0) << "scancode " << scancode;
    }
}

}  // namespace

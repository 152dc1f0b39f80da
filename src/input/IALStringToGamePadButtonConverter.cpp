/*
 * Loads the table of button names into the converter on construction and supplies the fallback for
 * names that are not in it.
 */
#include "input/IALStringToGamePadButtonConverter.h"

namespace
{
struct ButtonName
{
    char const* name;
    unsigned int button;
};

// Single letters and digits need no row, because the fallback gives their character code. "-" and
// "=" do need one: their characters are 45 and 61, while the codes wanted here are 189 and 187.
constexpr ButtonName kButtonNames[] = {
    {"Wii_A", 277},
    {"Wii_B", 278},
    {"Wii_+", 279},
    {"Wii_-", 280},
    {"Wii_1", 281},
    {"Wii_2", 282},
    {"Wii_Home", 283},
    {"Wii_Z", 284},
    {"Wii_C", 285},
    {"Wii_Stick_Left", 286},
    {"Wii_Stick_Right", 287},
    {"Wii_Stick_Up", 288},
    {"Wii_Stick_Down", 289},
    {"360_A", 267},
    {"360_B", 268},
    {"360_X", 269},
    {"360_Y", 270},
    {"360_TopLeft", 271},
    {"360_TopRight", 272},
    {"360_Back", 273},
    {"360_Start", 274},
    {"360_LeftStick", 275},
    {"360_RightStick", 276},
    {"LeftMouse", 256},
    {"MiddleMouse", 257},
    {"RightMouse", 258},
    {"LeftDir", 259},
    {"RightDir", 260},
    {"DownDir", 261},
    {"UpDir", 262},
    {"Tab", 9},
    {"Return", 13},
    {"Pause", 19},
    {"Esc", 27},
    {"PageUp", 33},
    {"PageDown", 34},
    {"Home", 36},
    {"Left", 37},
    {"Up", 38},
    {"Right", 39},
    {"Down", 40},
    {"F1", 112},
    {"F2", 113},
    {"F3", 114},
    {"F4", 115},
    {"F5", 116},
    {"F6", 117},
    {"F7", 118},
    {"F8", 119},
    {"F9", 120},
    {"F10", 121},
    {"F11", 122},
    {"F12", 123},
    {"Scroll", 145},
    {"-", 189},
    {"=", 187},
    {"Period", 190},
};
} // namespace

IALStringToGamePadButtonConverter::IALStringToGamePadButtonConverter()
{
    for (ButtonName const& entry : kButtonNames)
    {
        addEntry(ZKStringToken(entry.name), entry.button);
    }
}

unsigned int IALStringToGamePadButtonConverter::convertStringNotInMap(ZKStringToken const& name) const
{
    // The cast keeps a character of 128 or above from turning negative and then into a huge
    // unsigned value. The character is taken as written, so "Q" and "q" give different codes, 81
    // and 113. An empty string yields its terminator, 0.
    return static_cast<unsigned char>(name.getStr().c_str()[0]);
}

#pragma once
// Engine button codes. The remote layer produces the Wii codes below; mouse, keyboard and other
// pads have codes of their own elsewhere in the range.
enum class IALButton : unsigned int
{
    LeftDir = 0x103,
    RightDir = 0x104,
    DownDir = 0x105,
    UpDir = 0x106,
    Wii_A = 0x115,
    Wii_B = 0x116,
    Wii_Plus = 0x117,
    Wii_Minus = 0x118,
    Wii_1 = 0x119,
    Wii_2 = 0x11A,
    Wii_Home = 0x11B,
    Wii_Z = 0x11C,
    Wii_C = 0x11D,
    Wii_Stick_Left = 0x11E,
    Wii_Stick_Right = 0x11F,
    Wii_Stick_Up = 0x120,
    Wii_Stick_Down = 0x121,
};

/*
 * Fills the converter's name table from a fixed list while the object is being constructed, with
 * one addEntry() call for each row.
 */
#include "game/tools/StringToEnumConverterInputMode.h"

namespace
{
struct InputModeName
{
    char const* name;
    unsigned int mode;
};

// Rows are not in numeric order ("ZKIM_INACTIVE" is 1 but comes late) and the numbers have gaps at
// 7 to 9, 11, 24 and 27. Each row therefore spells out its number, and its position means nothing.
constexpr InputModeName kInputModeNames[] = {
    {"ZKIM_MODAL", 0},
    {"ZKIM_GENERAL", 2},
    {"ZKIM_INTRO_MOVIES", 3},
    {"ZKIM_LOCKON", 4},
    {"ZKIM_GROOM", 5},
    {"ZKIM_HOSE", 6},
    {"ZKIM_THROW", 10},
    {"ZKIM_BUILD", 12},
    {"ZKIM_TOUCH", 13},
    {"ZKIM_ROLLOVER", 14},
    {"ZKIM_ANIMALCALLER", 15},
    {"ZKIM_ANIMALREPELLENT", 16},
    {"ZKIM_BOTTLE", 17},
    {"ZKIM_MAGICMOMENT", 18},
    {"ZKIM_MEDICALSCANNER", 19},
    {"ZKIM_ATTACKMAGICMOMENT", 20},
    {"ZKIM_INACTIVE", 1},
    {"ZKIM_DEBUGBASE", 21},
    {"ZKIM_DEBUGCAM", 22},
    {"ZKIM_DEBUGPERF", 23},
    {"ZKIM_ANIMALEDITOR", 25},
    {"ZKIM_PHOTO", 26},
    {"ZKIM_ANIMALSLEEPTOOL", 28},
    {"ZKIM_TREASUREFINDER", 29},
    {"ZKIM_SMOKECANISTER", 30},
};
} // namespace

StringToEnumConverterInputMode::StringToEnumConverterInputMode()
{
    for (InputModeName const& entry : kInputModeNames)
    {
        addEntry(ZKStringToken(entry.name), entry.mode);
    }
}

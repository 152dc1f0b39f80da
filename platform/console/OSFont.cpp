// The stand-in's ROM font: printable ASCII in 8 x 8 cells, each glyph 5 x 7 pixels, on one I4
// sheet of 16 x 6 cells. Lower-case letters share the capitals' glyphs.
#include "console/GXEnum.h"
#include "console/GXTexels.h"
#include "console/OS.h"

#include <cstring>

namespace
{
constexpr u16 kFirst = 32;
// Codes 32 to 126 are 95 characters for 16 * 6 = 96 cells, so the last cell stays blank.
constexpr u16 kLast = 126;
constexpr u16 kCell = 8;
constexpr u16 kColumns = 16;
constexpr u16 kRows = 6;
// The header takes 24 bytes; starting at 64 keeps the sheet 32-byte aligned whenever the buffer
// is.
constexpr u32 kSheetOffset = 64;

struct Glyph
{
    char c;
    u8 rows[7]; // bit 4 is the leftmost pixel
};

// Each number is one pixel row, top first: the 14 that opens 'A' is binary 01110 and lights the
// middle three of five columns, 17 is 10001 and lights the two outer ones.
constexpr Glyph kGlyphs[] = {
    {'0', {14, 17, 19, 21, 25, 17, 14}}, {'1', {4, 12, 4, 4, 4, 4, 14}},
    {'2', {14, 17, 1, 2, 4, 8, 31}},     {'3', {31, 2, 4, 2, 1, 17, 14}},
    {'4', {2, 6, 10, 18, 31, 2, 2}},     {'5', {31, 16, 30, 1, 1, 17, 14}},
    {'6', {6, 8, 16, 30, 17, 17, 14}},   {'7', {31, 1, 2, 4, 8, 8, 8}},
    {'8', {14, 17, 17, 14, 17, 17, 14}}, {'9', {14, 17, 17, 15, 1, 2, 12}},
    {'A', {14, 17, 17, 31, 17, 17, 17}}, {'B', {30, 17, 17, 30, 17, 17, 30}},
    {'C', {14, 17, 16, 16, 16, 17, 14}}, {'D', {28, 18, 17, 17, 17, 18, 28}},
    {'E', {31, 16, 16, 30, 16, 16, 31}}, {'F', {31, 16, 16, 30, 16, 16, 16}},
    {'G', {14, 17, 16, 23, 17, 17, 15}}, {'H', {17, 17, 17, 31, 17, 17, 17}},
    {'I', {14, 4, 4, 4, 4, 4, 14}},      {'J', {7, 2, 2, 2, 2, 18, 12}},
    {'K', {17, 18, 20, 24, 20, 18, 17}}, {'L', {16, 16, 16, 16, 16, 16, 31}},
    {'M', {17, 27, 21, 21, 17, 17, 17}}, {'N', {17, 17, 25, 21, 19, 17, 17}},
    {'O', {14, 17, 17, 17, 17, 17, 14}}, {'P', {30, 17, 17, 30, 16, 16, 16}},
    {'Q', {14, 17, 17, 17, 21, 18, 13}}, {'R', {30, 17, 17, 30, 20, 18, 17}},
    {'S', {15, 16, 16, 14, 1, 1, 30}},   {'T', {31, 4, 4, 4, 4, 4, 4}},
    {'U', {17, 17, 17, 17, 17, 17, 14}}, {'V', {17, 17, 17, 17, 17, 10, 4}},
    {'W', {17, 17, 17, 21, 21, 21, 10}}, {'X', {17, 17, 10, 4, 10, 17, 17}},
    {'Y', {17, 17, 17, 10, 4, 4, 4}},    {'Z', {31, 1, 2, 4, 8, 16, 31}},
    {'.', {0, 0, 0, 0, 0, 12, 12}},      {',', {0, 0, 0, 0, 12, 4, 8}},
    {':', {0, 12, 12, 0, 12, 12, 0}},    {';', {0, 12, 12, 0, 12, 4, 8}},
    {'!', {4, 4, 4, 4, 4, 0, 4}},        {'?', {14, 17, 1, 2, 4, 0, 4}},
    {'-', {0, 0, 0, 31, 0, 0, 0}},       {'+', {0, 4, 4, 31, 4, 4, 0}},
    {'/', {0, 1, 2, 4, 8, 16, 0}},       {'(', {2, 4, 8, 8, 8, 4, 2}},
    {')', {8, 4, 2, 2, 2, 4, 8}},        {'\'', {12, 4, 8, 0, 0, 0, 0}},
    {'"', {10, 10, 10, 0, 0, 0, 0}},     {'=', {0, 0, 31, 0, 31, 0, 0}},
    {'_', {0, 0, 0, 0, 0, 0, 31}},       {'%', {24, 25, 2, 4, 8, 19, 3}},
    {'*', {0, 4, 21, 14, 21, 4, 0}},     {'<', {2, 4, 8, 16, 8, 4, 2}},
    {'>', {8, 4, 2, 1, 2, 4, 8}},        {'[', {14, 8, 8, 8, 8, 8, 14}},
    {']', {14, 2, 2, 2, 2, 2, 14}},      {'#', {10, 10, 31, 10, 31, 10, 10}},
};

// Searches the table in order after folding lower case to capitals. Null means the character has
// no drawing, which includes the space.
Glyph const* findGlyph(char c)
{
    char const wanted = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    for (Glyph const& glyph : kGlyphs)
    {
        if (glyph.c == wanted)
        {
            return &glyph;
        }
    }
    return nullptr;
}

// The buffer of the last successful OSInitFont. It stays the caller's memory and is not copied, so
// it must outlive the lookups.
OSFontHeader* gFont = nullptr;
} // namespace

BOOL OSInitFont(OSFontHeader* font)
{
    if (font == nullptr)
    {
        return 0;
    }
    u16 const width = kCell * kColumns;
    u16 const height = kCell * kRows;
    *font = {kFirst, kLast, kCell, kCell, 6, GX_TF_I4, kColumns, kRows, width, height, kSheetOffset};
    // Starts at zero, so the gaps between glyphs and the cells without a glyph stay blank.
    u32 colors[width * height] = {};
    for (u16 c = kFirst; c <= kLast; ++c)
    {
        Glyph const* glyph = findGlyph(static_cast<char>(c));
        // Cells run left to right, then down: 'A' is 65, 65 - 32 = 33, so column 1 and row 2, with
        // its corner at x 8, y 16.
        u32 const cellX = ((c - kFirst) % kColumns) * kCell;
        u32 const cellY = ((c - kFirst) / kColumns) * kCell;
        for (u32 row = 0; glyph != nullptr && row < 7; ++row)
        {
            for (u32 col = 0; col < 5; ++col)
            {
                // Column 0 tests bit 4 and column 4 tests bit 0, so the glyph is not mirrored.
                bool const on = (glyph->rows[row] >> (4 - col) & 1) != 0;
                colors[(cellY + row) * width + cellX + col] = on ? gxPackColor(255, 255, 255, 255) : 0;
            }
        }
    }
    u8* const sheet = reinterpret_cast<u8*>(font) + kSheetOffset;
    gxEncodeTexels(GX_TF_I4, colors, nullptr, width, height, sheet);
    // Set only once header and sheet are written, as OSGetFontTexture reads both through it.
    gFont = font;
    return 1;
}

char const* OSGetFontTexture(char const* text, void** image, s32* x, s32* y, s32* width)
{
    // The outputs are left untouched here and the returned pointer has not moved, so a caller
    // looping over text must not rely on progress without a font.
    if (gFont == nullptr || text == nullptr || *text == 0)
    {
        return text;
    }
    char c = *text;
    // The space has no glyph but does have a blank cell, so it must not turn into '?'. Whatever
    // passes this test lies within 32 to 126, which keeps the index below inside the sheet.
    if (c != ' ' && findGlyph(c) == nullptr)
    {
        c = '?';
    }
    // A lower-case letter uses its own cell, where the capital was drawn again: 'a' gives 97 - 32
    // = 65, so x 8, y 32.
    u32 const index = static_cast<u8>(c) - kFirst;
    *image = reinterpret_cast<u8*>(gFont) + gFont->sheetOffset;
    *x = static_cast<s32>((index % kColumns) * kCell);
    *y = static_cast<s32>((index / kColumns) * kCell);
    *width = gFont->advance;
    return text + 1;
}

#pragma once
#include "TexImage.h"

#include <string>

// A named procedural image, described by one line of text: the pattern's name, the width and
// height, then its arguments; colours are 6 or 8 hexadecimal digits (red, green, blue, optional
// alpha). Lines that are blank or start with "#" are skipped.
//   solid W H COLOUR
//   checker W H CELL COLOUR COLOUR          squares of CELL texels
//   gradient W H TOP BOTTOM                 from the top row to the bottom row
//   noise W H CELL SEED COLOUR COLOUR       smooth value noise on a lattice of CELL texels; it tiles
//   ripple W H RINGS PHASE COLOUR COLOUR    RINGS rings about the centre, shifted by PHASE of a ring
//   spot W H COLOUR COLOUR                  a soft round spot, the first colour in the middle
//   heart W H COLOUR COLOUR                 a heart, point down, the first colour inside
//   leaves W H COLUMNS ROWS COLOUR...       a sheet of tiles, one leaf of each colour, row by row
class TexPattern
{
public:
    // False, with the reason in error, for a description that names no pattern or whose numbers
    // are missing, malformed or out of range.
    static bool make(std::string const& description, TexImage& image, std::string& error);
};

#pragma once
#include "flashkit/GFxMovieData.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Reads and writes the binary movie file (".zuim", big-endian; docs/movie-ui-format.md). Every
// count, string index, nesting depth and length is checked against the file and the limits of
// GFxMovieData.
class GFxMovieFormat
{
public:
    static constexpr std::uint32_t kMagic = 0x5A55494D; // "ZUIM"
    static constexpr unsigned kVersion = 1;

    // False with the reason in error when the bytes are no valid movie; data is then unspecified.
    static bool Read(std::uint8_t const* bytes, std::size_t size, GFxMovieData& data, std::string& error);
    // False with the reason when the movie exceeds the format's limits.
    static bool Write(GFxMovieData const& data, std::vector<std::uint8_t>& out, std::string& error);
};

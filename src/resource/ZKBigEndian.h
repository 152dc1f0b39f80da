#pragma once
#include <cstdint>

// Stored data keeps the console's big-endian order on every host: values are assembled from and
// spread into bytes explicitly, never copied as memory.
struct ZKBigEndian
{
    static void put16(unsigned char* out, std::uint16_t value)
    {
        out[0] = static_cast<unsigned char>(value >> 8);
        out[1] = static_cast<unsigned char>(value);
    }
    static void put32(unsigned char* out, std::uint32_t value)
    {
        out[0] = static_cast<unsigned char>(value >> 24);
        out[1] = static_cast<unsigned char>(value >> 16);
        out[2] = static_cast<unsigned char>(value >> 8);
        out[3] = static_cast<unsigned char>(value);
    }
    static std::uint16_t get16(unsigned char const* in)
    {
        return static_cast<std::uint16_t>((in[0] << 8) | in[1]);
    }
    static std::uint32_t get32(unsigned char const* in)
    {
        return (static_cast<std::uint32_t>(in[0]) << 24) | (static_cast<std::uint32_t>(in[1]) << 16) |
               (static_cast<std::uint32_t>(in[2]) << 8) | in[3];
    }
};

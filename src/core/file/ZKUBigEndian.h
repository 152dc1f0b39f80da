#pragma once

// Big-endian numbers in byte buffers, the byte order of the console's files. Stored data keeps it
// on every host: every reader and writer of stored data assembles and spreads its numbers here,
// never copying them as memory.
struct ZKUBigEndian
{
    static unsigned int read16(unsigned char const* p) { return (p[0] << 8) | p[1]; }
    static unsigned int read32(unsigned char const* p)
    {
        return (static_cast<unsigned int>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
    }
    static void write16(unsigned char* p, unsigned int value)
    {
        p[0] = static_cast<unsigned char>(value >> 8);
        p[1] = static_cast<unsigned char>(value);
    }
    static void write32(unsigned char* p, unsigned int value)
    {
        p[0] = static_cast<unsigned char>(value >> 24);
        p[1] = static_cast<unsigned char>(value >> 16);
        p[2] = static_cast<unsigned char>(value >> 8);
        p[3] = static_cast<unsigned char>(value);
    }
};

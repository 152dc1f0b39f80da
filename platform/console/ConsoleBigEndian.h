#pragma once
// Big-endian numbers in byte buffers, the byte order of the console's files, for the stand-ins'
// readers and writers of stored data. The engine has its own (ZKUBigEndian): the stand-ins link
// nothing of it.
#include "console/Types.h"

struct ConsoleBigEndian
{
    static u16 read16(u8 const* p) { return static_cast<u16>(p[0] << 8 | p[1]); }
    static u32 read32(u8 const* p)
    {
        return static_cast<u32>(p[0]) << 24 | static_cast<u32>(p[1]) << 16 | static_cast<u32>(p[2]) << 8 |
               p[3];
    }
    static void write16(u8* p, u16 value)
    {
        p[0] = static_cast<u8>(value >> 8);
        p[1] = static_cast<u8>(value);
    }
    static void write32(u8* p, u32 value)
    {
        p[0] = static_cast<u8>(value >> 24);
        p[1] = static_cast<u8>(value >> 16);
        p[2] = static_cast<u8>(value >> 8);
        p[3] = static_cast<u8>(value);
    }
};

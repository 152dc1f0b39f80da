/*
 * Computes CRC-32 through zlib, over plain bytes in one call or over UTF-16 units split into bytes
 * first.
 */
#include "core/string/ZKCRC32.h"

#include <zlib.h>

#include <algorithm>

unsigned int ZKCRC32::compute(void const* bytes, unsigned long count)
{
    return static_cast<unsigned int>(crc32_z(0, static_cast<Bytef const*>(bytes), count));
}

unsigned int ZKCRC32::computeBigEndian(char16_t const* units, unsigned long count)
{
    // The units go to zlib a chunk at a time, high byte first.
    unsigned char chunk[256];
    uLong crc = 0;
    while (count > 0)
    {
        unsigned long const n = std::min<unsigned long>(count, sizeof(chunk) / 2);
        for (unsigned long i = 0; i < n; ++i)
        {
            // Shifting fixes the byte order whatever the host's: the unit 0x1234 gives 0x12, then
            // 0x34.
            chunk[2 * i] = static_cast<unsigned char>(units[i] >> 8);
            chunk[2 * i + 1] = static_cast<unsigned char>(units[i]);
        }
        // Passing the previous result back in continues the checksum, so 300 units in chunks of
        // 128, 128 and 44 give the same value as one pass.
        crc = crc32_z(crc, chunk, 2 * n);
        units += n;
        count -= n;
    }
    return static_cast<unsigned int>(crc);
}

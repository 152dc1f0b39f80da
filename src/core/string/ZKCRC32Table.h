#pragma once
#include <array>

// The CRC-32 of IEEE 802.3: reflected polynomial 0xEDB88320, initial value all ones, final
// complement. Interning hashes every name with it, so the byte path is inline and folds eight
// bytes per step through tables derived from the usual one.
class ZKCRC32Table
{
public:
    [[gnu::always_inline]] static unsigned int compute(void const* bytes, unsigned long count)
    {
        auto const* p = static_cast<unsigned char const*>(bytes);
        unsigned int crc = 0xFFFFFFFF;
        for (; count >= 8; count -= 8, p += 8)
        {
            unsigned int const low = crc ^ word(p);
            unsigned int const high = word(p + 4);
            crc = sTables[7][low & 0xFF] ^ sTables[6][(low >> 8) & 0xFF] ^ sTables[5][(low >> 16) & 0xFF] ^
                  sTables[4][low >> 24] ^ sTables[3][high & 0xFF] ^ sTables[2][(high >> 8) & 0xFF] ^
                  sTables[1][(high >> 16) & 0xFF] ^ sTables[0][high >> 24];
        }
        if (count >= 4)
        {
            unsigned int const low = crc ^ word(p);
            crc = sTables[3][low & 0xFF] ^ sTables[2][(low >> 8) & 0xFF] ^ sTables[1][(low >> 16) & 0xFF] ^
                  sTables[0][low >> 24];
            count -= 4;
            p += 4;
        }
        // The last one to three bytes at once: table k moves its byte past the k bytes after it.
        switch (count)
        {
        case 3:
        {
            unsigned int const low = crc ^ (p[0] | (p[1] << 8) | (p[2] << 16));
            return ~((crc >> 24) ^ sTables[2][low & 0xFF] ^ sTables[1][(low >> 8) & 0xFF] ^
                     sTables[0][(low >> 16) & 0xFF]);
        }
        case 2:
        {
            unsigned int const low = crc ^ (p[0] | (p[1] << 8));
            return ~((crc >> 16) ^ sTables[1][low & 0xFF] ^ sTables[0][(low >> 8) & 0xFF]);
        }
        case 1:
            return ~((crc >> 8) ^ sTables[0][(crc ^ p[0]) & 0xFF]);
        default:
            return ~crc;
        }
    }

    // Over UTF-16 units taken as two bytes each, high byte first, so the value is the same on a
    // host of either byte order.
    static unsigned int computeBigEndian(char16_t const* units, unsigned long count);

private:
    // Four bytes in little-endian order, whatever the host's.
    static unsigned int word(unsigned char const* p)
    {
        return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<unsigned int>(p[3]) << 24);
    }

    // sTables[0] is the usual byte table; sTables[k] moves a byte past k further bytes.
    static std::array<std::array<unsigned int, 256>, 8> const sTables;
};

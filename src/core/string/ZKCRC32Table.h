#pragma once
#include <array>

// The CRC-32 of IEEE 802.3: reflected polynomial 0xEDB88320, initial value all ones, final
// complement. Interning hashes every name with it on every look-up, so it is inline and reads a
// text once, up to its terminator, measuring it on the way; four bytes fold at a time through
// tables derived from the usual one. Whole buffers of known length are zlib's business.
class ZKCRC32Table
{
public:
    // Of the bytes before the terminator; length receives their number.
    [[gnu::always_inline]] static unsigned int hashText(char const* text, unsigned long& length)
    {
        auto const* const start = reinterpret_cast<unsigned char const*>(text);
        auto const* p = start;
        unsigned int crc = 0xFFFFFFFF;
        for (;; p += 4)
        {
            // Each byte is read only once the one before it is known not to end the text.
            if (p[0] == 0)
            {
                break;
            }
            if (p[1] == 0)
            {
                crc = fold1(crc, p[0]);
                p += 1;
                break;
            }
            if (p[2] == 0)
            {
                crc = fold2(crc, p[0], p[1]);
                p += 2;
                break;
            }
            if (p[3] == 0)
            {
                crc = fold3(crc, p[0], p[1], p[2]);
                p += 3;
                break;
            }
            crc = fold4(crc, p[0], p[1], p[2], p[3]);
        }
        length = static_cast<unsigned long>(p - start);
        return ~crc;
    }

    // Of UTF-16 units before the terminator, each taken as two bytes, high byte first, so that the
    // value is the same on a host of either byte order; length receives the number of units.
    [[gnu::always_inline]] static unsigned int hashText(char16_t const* text, unsigned long& length)
    {
        char16_t const* p = text;
        unsigned int crc = 0xFFFFFFFF;
        for (;; p += 2)
        {
            if (p[0] == 0)
            {
                break;
            }
            if (p[1] == 0)
            {
                crc = fold2(crc, high(p[0]), low(p[0]));
                p += 1;
                break;
            }
            crc = fold4(crc, high(p[0]), low(p[0]), high(p[1]), low(p[1]));
        }
        length = static_cast<unsigned long>(p - text);
        return ~crc;
    }

    // Of count bytes.
    [[gnu::always_inline]] static unsigned int hash(char const* text, unsigned long count)
    {
        auto const* p = reinterpret_cast<unsigned char const*>(text);
        unsigned int crc = 0xFFFFFFFF;
        for (; count >= 4; count -= 4, p += 4)
        {
            crc = fold4(crc, p[0], p[1], p[2], p[3]);
        }
        switch (count)
        {
        case 3:
            return ~fold3(crc, p[0], p[1], p[2]);
        case 2:
            return ~fold2(crc, p[0], p[1]);
        case 1:
            return ~fold1(crc, p[0]);
        default:
            return ~crc;
        }
    }

    // Of count UTF-16 units, high byte first.
    [[gnu::always_inline]] static unsigned int hash(char16_t const* text, unsigned long count)
    {
        unsigned int crc = 0xFFFFFFFF;
        for (; count >= 2; count -= 2, text += 2)
        {
            crc = fold4(crc, high(text[0]), low(text[0]), high(text[1]), low(text[1]));
        }
        return ~(count == 1 ? fold2(crc, high(text[0]), low(text[0])) : crc);
    }

private:
    static unsigned char high(char16_t unit) { return static_cast<unsigned char>(unit >> 8); }
    static unsigned char low(char16_t unit) { return static_cast<unsigned char>(unit); }

    // Table k moves a byte past k further bytes, so the last bytes of a step fold at once.
    static unsigned int fold1(unsigned int crc, unsigned char b0)
    {
        return (crc >> 8) ^ sTables[0][(crc ^ b0) & 0xFF];
    }
    static unsigned int fold2(unsigned int crc, unsigned char b0, unsigned char b1)
    {
        unsigned int const x = crc ^ (b0 | (b1 << 8));
        return (crc >> 16) ^ sTables[1][x & 0xFF] ^ sTables[0][(x >> 8) & 0xFF];
    }
    static unsigned int fold3(unsigned int crc, unsigned char b0, unsigned char b1, unsigned char b2)
    {
        unsigned int const x = crc ^ (b0 | (b1 << 8) | (b2 << 16));
        return (crc >> 24) ^ sTables[2][x & 0xFF] ^ sTables[1][(x >> 8) & 0xFF] ^ sTables[0][(x >> 16) & 0xFF];
    }
    static unsigned int fold4(unsigned int crc, unsigned char b0, unsigned char b1, unsigned char b2,
                              unsigned char b3)
    {
        unsigned int const x = crc ^ (b0 | (b1 << 8) | (b2 << 16) | (static_cast<unsigned int>(b3) << 24));
        return sTables[3][x & 0xFF] ^ sTables[2][(x >> 8) & 0xFF] ^ sTables[1][(x >> 16) & 0xFF] ^
               sTables[0][x >> 24];
    }

    // sTables[0] is the usual table of the polynomial.
    static std::array<std::array<unsigned int, 256>, 4> const sTables;
};

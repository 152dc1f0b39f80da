#pragma once

// The CRC-32 of IEEE 802.3 (reflected polynomial 0xEDB88320, initial value all ones, final
// complement), computed by zlib. Interning hashes every name with it.
class ZKCRC32
{
public:
    static unsigned int compute(void const* bytes, unsigned long count);
    // Over UTF-16 units taken as two bytes each, high byte first, so the value is the same on a
    // host of either byte order.
    static unsigned int computeBigEndian(char16_t const* units, unsigned long count);
};

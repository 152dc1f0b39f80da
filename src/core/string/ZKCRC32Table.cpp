#include "core/string/ZKCRC32Table.h"

namespace
{
using Tables = std::array<std::array<unsigned int, 256>, 8>;

constexpr Tables makeTables()
{
    Tables tables{};
    for (unsigned int i = 0; i < 256; ++i)
    {
        unsigned int c = i;
        for (int bit = 0; bit < 8; ++bit)
        {
            c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
        tables[0][i] = c;
    }
    for (unsigned int i = 0; i < 256; ++i)
    {
        for (int k = 1; k < 8; ++k)
        {
            tables[k][i] = (tables[k - 1][i] >> 8) ^ tables[0][tables[k - 1][i] & 0xFF];
        }
    }
    return tables;
}
} // namespace

constinit Tables const ZKCRC32Table::sTables = makeTables();

unsigned int ZKCRC32Table::computeBigEndian(char16_t const* units, unsigned long count)
{
    unsigned int crc = 0xFFFFFFFF;
    for (unsigned long i = 0; i < count; ++i)
    {
        for (unsigned char const byte :
             {static_cast<unsigned char>(units[i] >> 8), static_cast<unsigned char>(units[i])})
        {
            crc = (crc >> 8) ^ sTables[0][(crc ^ byte) & 0xFF];
        }
    }
    return ~crc;
}

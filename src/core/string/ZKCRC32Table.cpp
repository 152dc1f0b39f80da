/*
 * Builds the four CRC lookup tables, the first bit by bit and each later one from the table before
 * it.
 */
#include "core/string/ZKCRC32Table.h"

namespace
{
using Tables = std::array<std::array<unsigned int, 256>, 4>;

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
        for (unsigned k = 1; k < tables.size(); ++k)
        {
            // Pushes the previous table's entry through one more zero byte, which is what lets
            // several bytes fold at once.
            tables[k][i] = (tables[k - 1][i] >> 8) ^ tables[0][tables[k - 1][i] & 0xFF];
        }
    }
    return tables;
}
} // namespace

// With constinit the tables are ready before any dynamic initialiser can hash a name.
constinit Tables const ZKCRC32Table::sTables = makeTables();

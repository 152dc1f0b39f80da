// Reads the bytes as a string table and looks up every loc id the entries name.
#include "core/file/ZKUBigEndian.h"
#include "support/NullResourceManager.h"
#include "ui/ZKUIStringTable.h"

#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    if (size > (1u << 20))
    {
        return 0;
    }
    NullResourceManager resources;
    ZKUIStringTable table(resources, ZKUnicodeString());
    table.initializeFromBytes(data, static_cast<unsigned int>(size));
    for (std::size_t entry = 4; entry + ZKUIStringTable::kEntryBytes <= size; entry += ZKUIStringTable::kEntryBytes)
    {
        char id[ZKUIStringTable::kIdBytes + 1] = {};
        std::memcpy(id, data + entry, ZKUIStringTable::kIdBytes);
        ZKUnicodeString text;
        table.getStringFromLocID(ZKStringToken(id), text);
    }
    return 0;
}

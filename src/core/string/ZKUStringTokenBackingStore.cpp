/*
 * Places the one 8-bit intern table in static storage and sets up its performance-counter
 * registration during static initialisation.
 */
#include "core/string/ZKUStringTokenBackingStore.h"

#include "core/string/PerfMonRegistrationPooledStrTokens.h"
#include "core/string/ZKCRC32Table.h"

#include <new>

namespace
{
PerfMonRegistrationPooledStrTokens const gPerfMonRegistrationPooledStrTokens;
} // namespace

ZKUStringTokenBackingStore* ZKUStringTokenBackingStore::create()
{
    // Static storage needs no allocation, and as placement new registers no destructor, tokens
    // released during exit still find the table.
    alignas(ZKUStringTokenBackingStore) static unsigned char sStorage[sizeof(ZKUStringTokenBackingStore)];
    return new (sStorage) ZKUStringTokenBackingStore();
}

unsigned int ZKUStringTokenBackingStore::hashString(char const* text) const
{
    unsigned long length;
    return text != nullptr ? ZKCRC32Table::hashText(text, length) : 0;
}

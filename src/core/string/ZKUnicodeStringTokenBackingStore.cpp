/*
 * Builds the intern table by placement new in static storage, so no destructor runs for it at
 * exit.
 */
#include "core/string/ZKUnicodeStringTokenBackingStore.h"

#include <new>

ZKUnicodeStringTokenBackingStore* ZKUnicodeStringTokenBackingStore::create()
{
    alignas(ZKUnicodeStringTokenBackingStore) static unsigned char
        sStorage[sizeof(ZKUnicodeStringTokenBackingStore)];
    return new (sStorage) ZKUnicodeStringTokenBackingStore();
}

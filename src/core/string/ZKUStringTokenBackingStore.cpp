#include "core/string/ZKUStringTokenBackingStore.h"

#include "core/string/PerfMonRegistrationPooledStrTokens.h"
#include "core/string/ZKCRC32.h"

#include <cstring>
#include <new>

namespace
{
PerfMonRegistrationPooledStrTokens const gPerfMonRegistrationPooledStrTokens;
} // namespace

ZKUStringTokenBackingStore* ZKUStringTokenBackingStore::create()
{
    alignas(ZKUStringTokenBackingStore) static unsigned char sStorage[sizeof(ZKUStringTokenBackingStore)];
    return new (sStorage) ZKUStringTokenBackingStore();
}

unsigned int ZKUStringTokenBackingStore::hashString(char const* text) const
{
    return text != nullptr ? ZKCRC32::compute(text, std::strlen(text)) : 0;
}

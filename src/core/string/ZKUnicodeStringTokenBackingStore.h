#pragma once
#include "core/string/ZKStringTokenTable.h"

class ZKUnicodeString;
class ZKUnicodeStringRef;

// The intern table of UTF-16 text.
class ZKUnicodeStringTokenBackingStore
    : public ZKStringTokenTable<char16_t, ZKUnicodeString, ZKUnicodeStringRef, 8539>
{
public:
    // The process-wide table, made on first use and never destroyed.
    static ZKUnicodeStringTokenBackingStore& getInstance()
    {
        static ZKUnicodeStringTokenBackingStore* const spInstance = create();
        return *spInstance;
    }

private:
    ZKUnicodeStringTokenBackingStore() = default;
    static ZKUnicodeStringTokenBackingStore* create();
};

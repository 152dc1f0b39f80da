#pragma once
#include "core/string/ZKStringTokenTable.h"

class ZKString;
class ZKUStringRef;

// The intern table of 8-bit text. The performance-counter registry binds its record count as
// "PooledStrTokens".
class ZKUStringTokenBackingStore : public ZKStringTokenTable<char, ZKString, ZKUStringRef, 18517>
{
public:
    // The process-wide table, made on first use and never destroyed.
    static ZKUStringTokenBackingStore& getInstance()
    {
        static ZKUStringTokenBackingStore* const spInstance = create();
        return *spInstance;
    }

    // CRC-32 of the text up to its terminator; 0 for a null text.
    unsigned int hashString(char const* text) const;

private:
    ZKUStringTokenBackingStore() = default;
    static ZKUStringTokenBackingStore* create();
};

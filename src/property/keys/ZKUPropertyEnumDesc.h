#pragma once
#include "core/memory/ZKAllocator.h"
#include "core/string/ZKStringToken.h"

#include <vector>

// The (value, name) table of one enumeration whose values files write by name. Entries keep the
// order they were added in; both look-ups scan from the first entry, so with duplicate names or
// values the earlier entry wins. The first entry is the fallback of the get look-ups, so every
// description has at least one entry.
class ZKUPropertyEnumDesc
{
public:
    struct EnumValue
    {
        int value;
        // Constant text of the program; the description never copies or frees it.
        char const* name;
    };

    explicit ZKUPropertyEnumDesc(ZKString const& name) : mName(name) {}
    virtual ~ZKUPropertyEnumDesc() = default;

    void addEnumValue(EnumValue const& entry) { mEntries.push_back(entry); }
    unsigned int getNumEnumValues() const { return static_cast<unsigned int>(mEntries.size()); }
    // index < getNumEnumValues().
    EnumValue const& getEnumValue(unsigned int index) const { return mEntries[index]; }
    ZKStringToken const& getName() const { return mName; }

    // The first entry with the value; null when none has it.
    EnumValue const* findEntryFromEnumValue(int value) const;
    // The first entry whose name equals the text byte for byte (case counts); null when none
    // does or the text is null.
    EnumValue const* findEntryFromEnumName(char const* name) const;
    // As the find look-ups, but a miss gives the first entry. Callers reading data use the find
    // form when a miss must be reported.
    EnumValue const* getEntryFromEnumValue(int value) const;
    EnumValue const* getEntryFromEnumName(char const* name) const;

private:
    std::vector<EnumValue, ZKAllocator<EnumValue, kAllocBucketStrings>> mEntries;
    ZKStringToken mName;
};

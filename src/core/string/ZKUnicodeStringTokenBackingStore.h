#pragma once

class ZKUnicodeString;
class ZKUnicodeStringRef;

// The intern table of UTF-16 text, as ZKUStringTokenBackingStore with its own prime and no
// counter. The CRC-32 runs over each unit high byte first.
class ZKUnicodeStringTokenBackingStore
{
public:
    static constexpr unsigned int kNumChains = 8539;

    // The process-wide table, made on first use and never destroyed.
    static ZKUnicodeStringTokenBackingStore& getInstance()
    {
        static ZKUnicodeStringTokenBackingStore* const spInstance = create();
        return *spInstance;
    }

    // The record of the text; null for a null text or one not interned.
    ZKUnicodeStringRef* findString(char16_t const* text) const;
    // As above; the null string and "" find nothing.
    ZKUnicodeStringRef* findString(ZKUnicodeString const& text) const;
    // The record of length units of text, which need not be terminated.
    ZKUnicodeStringRef* findString(char16_t const* text, unsigned long length) const;
    // False, and nothing added, for a null record, one without text, or a table without memory.
    bool addString(ZKUnicodeStringRef* record);
    // The record of length units of text, made and added when missing; null when memory ran out.
    ZKUnicodeStringRef* intern(char16_t const* text, unsigned long length);
    // Takes the record out of its chain; one not in the table is ignored.
    void eraseString(ZKUnicodeStringRef const* record);

private:
    // Without memory for the chains the table stays empty and refuses records.
    ZKUnicodeStringTokenBackingStore();
    static ZKUnicodeStringTokenBackingStore* create();

    ZKUnicodeStringRef** mpChains;
};

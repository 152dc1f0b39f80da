#pragma once

class ZKString;
class ZKUStringRef;

// The intern table of 8-bit text: chains of records, chosen by the CRC-32 of the text modulo a
// prime. Case-sensitive. Not locked: tokens live on the main thread.
class ZKUStringTokenBackingStore
{
public:
    static constexpr unsigned int kNumChains = 18517;

    // Where the performance-counter registry binds the "PooledStrTokens" counter; records are
    // counted only while it is bound.
    static int volatile* spRecordCounter;

    // The process-wide table, made on first use and never destroyed.
    static ZKUStringTokenBackingStore& getInstance()
    {
        static ZKUStringTokenBackingStore* const spInstance = create();
        return *spInstance;
    }

    // The record of the text; null for a null text or one not interned.
    ZKUStringRef* findString(char const* text) const;
    // As above; the null string and "" find nothing.
    ZKUStringRef* findString(ZKString const& text) const;
    // The record of length units of text, which need not be terminated.
    ZKUStringRef* findString(char const* text, unsigned long length) const;
    // False, and nothing added, for a null record, one without text, or a table without memory.
    bool addString(ZKUStringRef* record);
    // The record of length units of text, made and added when missing; null when memory ran out.
    ZKUStringRef* intern(char const* text, unsigned long length);
    // Takes the record out of its chain; one not in the table is ignored.
    void eraseString(ZKUStringRef const* record);
    // CRC-32 of the text up to its terminator; 0 for a null text.
    unsigned int hashString(char const* text) const;

private:
    // Without memory for the chains the table stays empty and refuses records.
    ZKUStringTokenBackingStore();
    static ZKUStringTokenBackingStore* create();
    // The look-up behind findString and intern, kept in one piece for the hit path.
    ZKUStringRef* find(char const* text, unsigned long length) const;

    ZKUStringRef** mpChains;
};

#pragma once
#include "core/string/ZKUnicodeString.h"

// One interned UTF-16 text and the number of tokens that hold it, numbered in the order records
// are made (see ZKUStringRef).
class ZKUnicodeStringRef
{
public:
    // A record outside the intern table, held by no token yet; null when memory ran out.
    static ZKUnicodeStringRef* create(char16_t const* text, unsigned long length);
    // Takes the record out of the intern table and frees it.
    void destroyString();

    // The text's units, which the intern table compares.
    char16_t const* getUnits() const { return mText.c_str(); }

    ZKUnicodeString mText;
    int mRefCount;
    // Set by the intern table, which chains its records through them.
    unsigned int mHash;
    ZKUnicodeStringRef* mpNext;
    unsigned long long mSequence;

private:
    ZKUnicodeStringRef(char16_t const* text, unsigned long length);

    static unsigned long long sLastSequence;
};

#pragma once
#include "core/string/ZKString.h"
#include "core/string/ZKStringFixedAllocator.h"

// One interned 8-bit text and the number of tokens that hold it. The text's buffer lies right
// behind the record, so a look-up finds both in one place. Records are numbered in the order they
// are made and tokens order by that number, so orders built on tokens are the same in every run.
class ZKUStringRef
{
public:
    // A record outside the intern table, held by no token yet; null when memory ran out.
    static ZKUStringRef* create(char const* text, unsigned long length);
    // Takes the record out of the intern table and frees it.
    void destroyString();

    // The text's characters, found without reading the string's buffer pointer.
    char const* getUnits() const { return reinterpret_cast<char const*>(this + 1); }

    // Set by the intern table, which chains its records through them.
    unsigned int mHash;
    int mRefCount;
    ZKUStringRef* mpNext;
    unsigned long long mSequence;
    // Hands mText the buffer behind the record; made before the text and gone after it.
    ZKStringFixedAllocator mTextBuffer;
    ZKString mText;

private:
    ZKUStringRef(char const* text, unsigned long length, unsigned int capacity);

    static unsigned long long sLastSequence;
};

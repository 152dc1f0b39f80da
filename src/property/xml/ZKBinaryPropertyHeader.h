#pragma once
#include "property/keys/ZKPropertyKey.h"

// The start of a raw property's payload: its name (the key's text, or the type's name for the
// elements of property vectors) ended by a zero byte, then the value's bytes.
class ZKBinaryPropertyHeader
{
public:
    // Names longer than this are refused, as they are in property elements.
    static constexpr unsigned long kMaxNameLength = 511;

    // False when the payload has no zero byte after at most kMaxNameLength name bytes; the header
    // is then left as it was.
    bool load(unsigned char const* data, unsigned long size);

    // Where the value's bytes start in the payload, and how many there are.
    unsigned long getDataOffset() const { return mDataOffset; }
    unsigned long getDataSize() const { return mDataSize; }
    ZKPropertyKey const& getName() const { return mName; }

private:
    unsigned long mDataOffset = 0;
    unsigned long mDataSize = 0;
    ZKPropertyKey mName;
};

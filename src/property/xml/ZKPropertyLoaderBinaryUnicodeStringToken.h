/*
 * Declares the token loader, which owns a string loader and passes the bytes through it.
 */
#pragma once
#include "property/xml/ZKPropertyLoaderBinaryUnicodeString.h"

// The wide string's form, interned.
class ZKPropertyLoaderBinaryUnicodeStringToken : public IZKPropertyLoaderBinary
{
public:
    ZKPropertyValue* loadProperty(void const* data, unsigned long size, eAllocBucket bucket) override;

private:
    ZKPropertyLoaderBinaryUnicodeString mString;
};

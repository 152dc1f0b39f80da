#pragma once
#include "core/string/ZKUnicodeString.h"

// Names new things at random.
class IZKNamer
{
public:
    virtual ~IZKNamer() = default;
    virtual ZKUnicodeString getRandomName(ZKUnicodeString const& base) = 0;
};

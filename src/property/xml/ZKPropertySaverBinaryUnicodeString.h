#pragma once
#include "property/xml/IZKPropertySaverBinary.h"

// UTF-16 code units, big-endian; no count, no terminator.
class ZKPropertySaverBinaryUnicodeString : public IZKPropertySaverBinary
{
public:
    void saveProperty(ZKPropertyValue const& value, unsigned char* buffer) override;
    unsigned long calculatePropertySizeOnDisk(ZKPropertyValue const& value) override;
};

/*
 * Declares the binary saver for int values; its fixed size must match what saveProperty writes.
 */
#pragma once
#include "property/xml/IZKPropertySaverBinary.h"

// A signed 32-bit number, big-endian.
class ZKPropertySaverBinaryInt : public IZKPropertySaverBinary
{
public:
    void saveProperty(ZKPropertyValue const& value, unsigned char* buffer) override;
    unsigned long calculatePropertySizeOnDisk(ZKPropertyValue const&) override { return 4; }
};

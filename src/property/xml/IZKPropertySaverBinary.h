#pragma once

class ZKPropertyValue;

// Writes the value of one property type as raw bytes inside XML.
class IZKPropertySaverBinary
{
public:
    virtual ~IZKPropertySaverBinary() = default;
    // Writes calculatePropertySizeOnDisk(value) bytes to buffer.
    virtual void saveProperty(ZKPropertyValue const& value, unsigned char* buffer) = 0;
    virtual unsigned long calculatePropertySizeOnDisk(ZKPropertyValue const& value) = 0;
};

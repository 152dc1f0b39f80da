#pragma once
#include "property/xml/ZKPropertySaverBinaryUnicodeString.h"

// The token's text in the wide string's form.
class ZKPropertySaverBinaryUnicodeStringToken : public IZKPropertySaverBinary
{
public:
    void saveProperty(ZKPropertyValue const& value, unsigned char* buffer) override;
    unsigned long calculatePropertySizeOnDisk(ZKPropertyValue const& value) override;

private:
    ZKPropertySaverBinaryUnicodeString mString;
};

#pragma once
#include "input/IALStringToGamePadButtonConverter.h"
#include "property/xml/IZKPropertySaverXML.h"

// "val" = the button's name; empty for a button without one.
class ZKPropertySaverXMLIALButton : public IZKPropertySaverXML
{
public:
    void saveProperty(ZKPropertyValue const& value, ZKUXMLNode& node) override;

private:
    IALStringToGamePadButtonConverter mConverter;
};

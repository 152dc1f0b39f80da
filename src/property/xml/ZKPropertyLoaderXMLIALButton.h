/*
 * Declares the button name loader, which owns its converter and so needs nothing passed in at
 * construction.
 */
#pragma once
#include "input/IALStringToGamePadButtonConverter.h"
#include "property/xml/IZKPropertyLoaderXML.h"

// "val" as a remote button name.
class ZKPropertyLoaderXMLIALButton : public IZKPropertyLoaderXML
{
public:
    ZKPropertyValue* loadProperty(ZKUXMLNode const& node, eAllocBucket bucket) override;

private:
    IALStringToGamePadButtonConverter mConverter;
};

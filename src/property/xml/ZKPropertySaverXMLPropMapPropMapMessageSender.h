#pragma once
#include "property/xml/IZKPropertySaverXML.h"

class IZKPropertyMap;
class ZKPropertyMapSaverXML;

// "PropertyMapMessageSender": a map of "msg", "PropCopier" (only when the sender has a copier) and
// "CopyAll", as the element's children.
class ZKPropertySaverXMLPropMapPropMapMessageSender : public IZKPropertySaverXML
{
public:
    explicit ZKPropertySaverXMLPropMapPropMapMessageSender(ZKPropertyMapSaverXML& saver) : mSaver(saver) {}

    void saveProperty(ZKPropertyValue const& value, ZKUXMLNode& node) override;
    // With extra, its properties are written too.
    void saveProperty(ZKPropertyValue const& value, ZKUXMLNode& node, IZKPropertyMap const* extra);

private:
    ZKPropertyMapSaverXML& mSaver;
};

#pragma once
#include "property/xml/IZKPropertySaverXML.h"

class ZKUIMessageTypeIDFinder;

// "val" = the message type's name; empty for an id without one.
class ZKPropertySaverXMLMessageTypeID : public IZKPropertySaverXML
{
public:
    explicit ZKPropertySaverXMLMessageTypeID(ZKUIMessageTypeIDFinder const& finder) : mFinder(finder) {}
    void saveProperty(ZKPropertyValue const& value, ZKUXMLNode& node) override;

private:
    ZKUIMessageTypeIDFinder const& mFinder;
};

#pragma once

class ZKPropertyValue;
class ZKUXMLNode;

// Writes the value of one property type into the element the map saver made for it.
class IZKPropertySaverXML
{
public:
    virtual ~IZKPropertySaverXML() = default;
    // value holds this saver's type.
    virtual void saveProperty(ZKPropertyValue const& value, ZKUXMLNode& node) = 0;
    // True for savers of raw data, whose property is a CDATA section instead of an element.
    virtual bool isBinary() const { return false; }
};

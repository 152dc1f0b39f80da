#pragma once
#include "property/binary/IZKUPropertyMapSaveSerializer.h"

class IZKPropertySaverXML;

// Writes map files in XML: a root element "Property" of type "propertymap" holding the map's
// properties.
class ZKUPropertyMapSaveSerializerXML : public IZKUPropertyMapSaveSerializer
{
public:
    // mapSaver is the map saver's saver side.
    explicit ZKUPropertyMapSaveSerializerXML(IZKPropertySaverXML& mapSaver) : mMapSaver(mapSaver) {}

    // False when the file did not take the whole document.
    bool saveMap(ZKURefCountedPtr<IZKPropertyMap> map, IZKUSynchronousFile& file) const override;

private:
    IZKPropertySaverXML& mMapSaver;
};

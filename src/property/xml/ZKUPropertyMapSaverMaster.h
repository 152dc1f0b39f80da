#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "property/xml/ZKPropertyMapSerializationType.h"

class IZKPropertyMap;
class IZKUPropertyMapSaveSerializer;
class IZKUSynchronousFile;
class ZKPropertyMapSaverXML;

// Saves map files in the form the caller asks for.
class ZKUPropertyMapSaverMaster
{
public:
    // Takes binary over.
    ZKUPropertyMapSaverMaster(ZKPropertyMapSaverXML& mapSaver, IZKUPropertyMapSaveSerializer* binary);
    ~ZKUPropertyMapSaverMaster();
    ZKUPropertyMapSaverMaster(ZKUPropertyMapSaverMaster const&) = delete;
    ZKUPropertyMapSaverMaster& operator=(ZKUPropertyMapSaverMaster const&) = delete;

    // False for an unknown form, a form without a serializer, or a map not written whole.
    bool saveMap(ZKURefCountedPtr<IZKPropertyMap> map, IZKUSynchronousFile& file,
                 ZKPropertyMapSerializationType type);

private:
    IZKUPropertyMapSaveSerializer* mpXML;
    IZKUPropertyMapSaveSerializer* mpBinary;
};

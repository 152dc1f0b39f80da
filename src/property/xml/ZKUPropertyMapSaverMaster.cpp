/*
 * Routes a map to the serializer for the form the caller asks for, and owns both serializers.
 * Unlike a choice made by inspecting a file, the type argument alone decides here.
 */
#include "property/xml/ZKUPropertyMapSaverMaster.h"

#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/ZKMemoryOperators.h"
#include "property/value/IZKPropertyMap.h"
#include "property/xml/ZKPropertyMapSaverXML.h"
#include "property/xml/ZKUPropertyMapSaveSerializerXML.h"

// The binary serializer is taken over and deleted with this object, so it must come from new and
// have no other owner.
ZKUPropertyMapSaverMaster::ZKUPropertyMapSaverMaster(ZKPropertyMapSaverXML& mapSaver,
                                                     IZKUPropertyMapSaveSerializer* binary)
    : mpXML(new (kAllocBucketGeneral) ZKUPropertyMapSaveSerializerXML(mapSaver)), mpBinary(binary)
{
}

ZKUPropertyMapSaverMaster::~ZKUPropertyMapSaverMaster()
{
    delete mpXML;
    delete mpBinary;
}

bool ZKUPropertyMapSaverMaster::saveMap(ZKURefCountedPtr<IZKPropertyMap> map, IZKUSynchronousFile& file,
                                        ZKPropertyMapSerializationType type)
{
    // An unknown type gives null, as does binary when no binary serializer was supplied; both then
    // return false without touching the file.
    IZKUPropertyMapSaveSerializer* const serializer = type == kPropertyMapSerializationBinary ? mpBinary
                                                      : type == kPropertyMapSerializationXML  ? mpXML
                                                                                              : nullptr;
    return serializer != nullptr && serializer->saveMap(map, file);
}

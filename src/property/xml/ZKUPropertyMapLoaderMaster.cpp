/*
 * Owns one serializer for XML and an optional one for the binary form, and picks between them for
 * each file. The returned serializer still belongs to this object and must not be deleted by the
 * caller.
 */
#include "property/xml/ZKUPropertyMapLoaderMaster.h"

#include "core/memory/ZKMemoryOperators.h"
#include "property/xml/ZKUPropertyMapLoadSerializerXML.h"

ZKUPropertyMapLoaderMaster::ZKUPropertyMapLoaderMaster(ZKUXMLPropertyLoaderManager const& loaders,
                                                       IZKUPropertyMapLoadSerializer const* binary)
    : mpXML(new (kAllocBucketGeneral) ZKUPropertyMapLoadSerializerXML(loaders)), mpBinary(binary)
{
}

ZKUPropertyMapLoaderMaster::~ZKUPropertyMapLoaderMaster()
{
    delete mpXML;
    delete mpBinary;
}

IZKUPropertyMapLoadSerializer const* ZKUPropertyMapLoaderMaster::getLoader(IZKUSynchronousFile& file) const
{
    // The binary form is asked first because the XML serializer accepts any file; in the reverse
    // order binary would never be chosen.
    if (mpBinary != nullptr && mpBinary->canLoadFile(file))
    {
        return mpBinary;
    }
    if (mpXML != nullptr && mpXML->canLoadFile(file))
    {
        return mpXML;
    }
    return nullptr;
}

#pragma once
#include "core/memory/eAllocBucket.h"

class IZKUPropertyMapLoadSerializer;
class IZKUSynchronousFile;
class ZKUXMLPropertyLoaderManager;

// Chooses the form a map file is read in: the binary form when it recognises the file, XML
// otherwise.
class ZKUPropertyMapLoaderMaster
{
public:
    // Takes binary over; it may be null.
    ZKUPropertyMapLoaderMaster(ZKUXMLPropertyLoaderManager const& loaders,
                               IZKUPropertyMapLoadSerializer const* binary);
    ~ZKUPropertyMapLoaderMaster();
    ZKUPropertyMapLoaderMaster(ZKUPropertyMapLoaderMaster const&) = delete;
    ZKUPropertyMapLoaderMaster& operator=(ZKUPropertyMapLoaderMaster const&) = delete;

    // The serializer that reads the file, or null; the file's position is kept.
    IZKUPropertyMapLoadSerializer const* getLoader(IZKUSynchronousFile& file) const;

private:
    IZKUPropertyMapLoadSerializer const* mpXML;
    IZKUPropertyMapLoadSerializer const* mpBinary;
};

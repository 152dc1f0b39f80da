#pragma once
#include "property/binary/IZKUPropertyMapLoadSerializer.h"

class ZKUXMLPropertyLoaderManager;

// Reads map files in XML: the root element's children become the map's properties. Any file is
// offered to it; one that does not parse gives no map.
class ZKUPropertyMapLoadSerializerXML : public IZKUPropertyMapLoadSerializer
{
public:
    // Files up to this size, terminator included, are read into the serializer's own buffer;
    // larger ones into a temporary one.
    static constexpr unsigned int kReadBufferSize = 50000;

    explicit ZKUPropertyMapLoadSerializerXML(ZKUXMLPropertyLoaderManager const& loaders);
    ~ZKUPropertyMapLoadSerializerXML() override;
    ZKUPropertyMapLoadSerializerXML(ZKUPropertyMapLoadSerializerXML const&) = delete;
    ZKUPropertyMapLoadSerializerXML& operator=(ZKUPropertyMapLoadSerializerXML const&) = delete;

    IZKPropertyMap* loadMap(IZKUSynchronousFile& file, ZKUResourceName const& name,
                            eAllocBucket bucket) const override;
    // The rest of the reader's block.
    IZKPropertyMap* loadMap(IZKStreamReader& reader, ZKUResourceName const& name,
                            eAllocBucket bucket) const override;
    bool canLoadFile(IZKUSynchronousFile&) const override { return true; }

private:
    static constexpr eAllocBucket kAllocBucketLargeFile = static_cast<eAllocBucket>(50);

    // size bytes from the file's position parsed as a map file.
    IZKPropertyMap* loadMapFromXML(IZKUSynchronousFile& file, unsigned int size, ZKUResourceName const& name,
                                   eAllocBucket bucket) const;
    // size bytes of text, followed by a zero, parsed as a map file.
    IZKPropertyMap* loadMapFromText(char const* text, unsigned int size, ZKUResourceName const& name,
                                    eAllocBucket bucket) const;

    ZKUXMLPropertyLoaderManager const& mLoaders;
    char* mpReadBuffer;
};

/*
 * Loads a property map from XML text. Both loadMap forms determine a byte count and pass it on to
 * one reading step, which picks a buffer, reads the bytes and adds a terminating zero. The text is
 * then parsed into a document, and the loader registered for "propertymap" builds the map from the
 * document's first child. A failed read, a failed parse or an absent map loader gives null.
 */
#include "property/xml/ZKUPropertyMapLoadSerializerXML.h"

#include "core/file/IZKUSynchronousFile.h"
#include "core/math/IZKErrorHandler.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/string/ZKString.h"
#include "core/xml/ZKUXMLDocument.h"
#include "property/value/IZKPropertyMap.h"
#include "property/xml/ZKPropertyMapLoaderXML.h"
#include "property/xml/ZKUXMLPropertyLoaderManager.h"
#include "resource/IZKStreamReader.h"

#include <cstring>
#include <memory>

namespace
{
struct ArrayDelete
{
    void operator()(char* p) const { delete[] p; }
};
} // namespace

// The buffer is allocated once and reused by later loads. The const load methods write to it, so
// two threads must not load through one serializer at the same time.
ZKUPropertyMapLoadSerializerXML::ZKUPropertyMapLoadSerializerXML(ZKUXMLPropertyLoaderManager const& loaders)
    : mLoaders(loaders), mpReadBuffer(new (kAllocBucketGeneral) char[kReadBufferSize])
{
    if (mpReadBuffer != nullptr)
    {
        std::memset(mpReadBuffer, 0, kReadBufferSize);
    }
}

ZKUPropertyMapLoadSerializerXML::~ZKUPropertyMapLoadSerializerXML()
{
    delete[] mpReadBuffer;
}

IZKPropertyMap* ZKUPropertyMapLoadSerializerXML::loadMap(IZKUSynchronousFile& file,
                                                         ZKUResourceName const& name,
                                                         eAllocBucket bucket) const
{
    return loadMapFromXML(file, file.size(), name, bucket);
}

IZKPropertyMap* ZKUPropertyMapLoadSerializerXML::loadMap(IZKStreamReader& reader, ZKUResourceName const& name,
                                                         eAllocBucket bucket) const
{
    return loadMapFromXML(reader.getStream(), reader.getRemainingDataSize(), name, bucket);
}

IZKPropertyMap* ZKUPropertyMapLoadSerializerXML::loadMapFromXML(IZKUSynchronousFile& file, unsigned int size,
                                                                ZKUResourceName const& name,
                                                                eAllocBucket bucket) const
{
    // Compared before adding the terminator, which would wrap for the largest sizes.
    bool const fits = mpReadBuffer != nullptr && size < kReadBufferSize;
    // Declared outside the branch so that a large file's text stays alive until parsing is done. A
    // size of 49999 plus the zero just fills the own buffer; 50000 needs this one.
    std::unique_ptr<char[], ArrayDelete> temporary;
    if (!fits)
    {
        // Widened before adding: 4294967295 + 1 would wrap to 0 in 32 bits, but gives 4294967296
        // here.
        unsigned long long const needed = static_cast<unsigned long long>(size) + 1;
        temporary.reset(new (kAllocBucketLargeFile) char[needed]);
        if (temporary == nullptr)
        {
            return nullptr;
        }
    }
    char* const text = fits ? mpReadBuffer : temporary.get();
    if (file.read(text, size) != size)
    {
        return nullptr;
    }
    // In bounds for either buffer: the own one is used only for sizes below its length, and the
    // temporary one has size + 1 bytes.
    text[size] = 0;
    return loadMapFromText(text, size, name, bucket);
}

IZKPropertyMap* ZKUPropertyMapLoadSerializerXML::loadMapFromText(char const* text, unsigned int size,
                                                                 ZKUResourceName const& name,
                                                                 eAllocBucket bucket) const
{
    ZKUXMLDocument document;
    if (!document.loadData(text, size) || document.getFirstChild() == nullptr)
    {
        return nullptr;
    }
    // The cast also gives null when no loader is registered, so a missing loader and one of
    // another class end in the same report.
    auto* const mapLoader =
        dynamic_cast<ZKPropertyMapLoaderXML*>(mLoaders.findLoader(kPropertyType_propertymap));
    if (mapLoader == nullptr)
    {
        mLoaders.getErrorHandler().report("No property loader found for property type 'propertymap'.");
        return nullptr;
    }
    return mapLoader->loadPropertyMap(name, *document.getFirstChild(), bucket);
}

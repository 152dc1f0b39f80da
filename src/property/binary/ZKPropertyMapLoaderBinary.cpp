/*
 * Checks the magic at the file's position, then reads a map from what follows. The magic is read
 * straight from the file, and the reader that takes bytes ahead is made only afterwards, so it
 * starts at the entry count. A wrong magic gives null without a report, while a damaged body gives
 * null and a report.
 */
#include "property/binary/ZKPropertyMapLoaderBinary.h"

#include "core/file/IZKUSynchronousFile.h"
#include "core/math/IZKErrorHandler.h"
#include "property/binary/ZKBinaryFilePrimitiveTypeReader.h"
#include "property/binary/ZKPropertyMapSaverBinary.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "resource/ZKAStreamReader.h"

#include <cstring>

ZKPropertyMapLoaderBinary::ZKPropertyMapLoaderBinary(
    ZKPropertyKeyToTypeMap const& keyTypes,
    IZKMapper<ZKPropertyType, IZKPropertyValueDeserializer const*> const& deserializers,
    IZKErrorHandler& errors)
    : mPropertyDeserializer(keyTypes, deserializers, errors), mMapDeserializer(mPropertyDeserializer),
      mErrors(errors)
{
}

bool ZKPropertyMapLoaderBinary::loadAndVerifyHeader(IZKUSynchronousFile& file) const
{
    unsigned int const size = file.size();
    unsigned int const position = file.tell();
    // The first test keeps the unsigned subtraction from wrapping: position 10 in a file of size 8
    // would give 4294967294.
    if (position > size || size - position < kHeaderLength)
    {
        return false;
    }
    char header[kHeaderLength];
    ZKString const& magic = ZKPropertyMapSaverBinary::kBinaryFileHeaderString.getStr();
    return file.read(header, kHeaderLength) == kHeaderLength && magic.length() == kHeaderLength &&
           std::memcmp(header, magic.c_str(), kHeaderLength) == 0;
}

bool ZKPropertyMapLoaderBinary::canLoadFile(IZKUSynchronousFile& file) const
{
    unsigned int const position = file.tell();
    bool const isBinary = loadAndVerifyHeader(file);
    // The position is put back whatever the answer, so that the file can then be loaded from the
    // same place, magic included.
    file.seek(static_cast<int>(position), IZKUSynchronousFile::kSeekStart);
    return isBinary;
}

IZKPropertyMap* ZKPropertyMapLoaderBinary::loadMap(IZKUSynchronousFile& file, ZKUResourceName const& name,
                                                   eAllocBucket bucket) const
{
    ZKAStreamReader stream(file);
    return loadMap(stream, name, bucket);
}

IZKPropertyMap* ZKPropertyMapLoaderBinary::loadMap(IZKStreamReader& stream, ZKUResourceName const& name,
                                                   eAllocBucket bucket) const
{
    if (!loadAndVerifyHeader(stream.getStream()))
    {
        return nullptr;
    }
    ZKBinaryFilePrimitiveTypeReader reader(stream);
    IZKPropertyMap* const map = ZKPropertyMapFactory().createPropertyMap(name, bucket);
    if (map == nullptr)
    {
        return nullptr;
    }
    // Primitive reads return nothing, so data that ends inside a value may show only in the
    // stream's corruption mark; it is asked even when each entry was accepted.
    if (!mMapDeserializer.deserializePropertyMap(reader, *map) || stream.isCorrupt())
    {
        mErrors.report("Binary property map is damaged or cut short; nothing of it is loaded.");
        delete map;
        return nullptr;
    }
    return map;
}

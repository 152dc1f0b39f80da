#include "property/binary/ZKPropertyMapSaverBinary.h"

#include "core/file/IZKUSynchronousFile.h"
#include "property/binary/ZKBinaryFilePrimitiveTypeWriter.h"
#include "property/value/IZKPropertyMap.h"
#include "resource/ZKAStreamWriter.h"

ZKStringToken const ZKPropertyMapSaverBinary::kBinaryFileHeaderString("ZKBINARY");

ZKPropertyMapSaverBinary::ZKPropertyMapSaverBinary(
    IZKMapper<ZKPropertyKey, IZKPropertyValueSerializer const*> const& serializers, IZKErrorHandler& errors,
    IZKByteSwizzler const& swizzler)
    : mPropertySerializer(serializers, errors), mMapSerializer(mPropertySerializer), mSwizzler(swizzler)
{
}

bool ZKPropertyMapSaverBinary::saveMap(ZKURefCountedPtr<IZKPropertyMap> map, IZKUSynchronousFile& file) const
{
    if (!map)
    {
        return false;
    }
    ZKString const& magic = kBinaryFileHeaderString.getStr();
    file.write(magic.c_str(), static_cast<unsigned int>(magic.length()));
    ZKAStreamWriter stream(file, mSwizzler);
    ZKBinaryFilePrimitiveTypeWriter writer(stream);
    return mMapSerializer.serialize(*map, writer);
}

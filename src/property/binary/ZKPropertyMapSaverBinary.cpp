/*
 * Saves a property map in two steps on one file. The magic goes straight to the file, then the map
 * serializer sends the body through a writer whose stream wraps the same file. Each entry passes
 * through the property serializer, which finds the value serializer by key.
 */
#include "property/binary/ZKPropertyMapSaverBinary.h"

#include "core/file/IZKUSynchronousFile.h"
#include "core/math/IZKErrorHandler.h"
#include "property/binary/ZKBinaryFilePrimitiveTypeWriter.h"
#include "property/value/IZKPropertyMap.h"
#include "resource/ZKAStreamWriter.h"

ZKStringToken const ZKPropertyMapSaverBinary::kBinaryFileHeaderString("ZKBINARY");

ZKPropertyMapSaverBinary::ZKPropertyMapSaverBinary(
    IZKMapper<ZKPropertyKey, IZKPropertyValueSerializer const*> const& serializers, IZKErrorHandler& errors,
    IZKByteSwizzler const& swizzler)
    : mPropertySerializer(serializers, errors), mMapSerializer(mPropertySerializer), mSwizzler(swizzler),
      mErrors(errors)
{
}

bool ZKPropertyMapSaverBinary::saveMap(ZKURefCountedPtr<IZKPropertyMap> map, IZKUSynchronousFile& file) const
{
    if (!map)
    {
        return false;
    }
    ZKString const& magic = kBinaryFileHeaderString.getStr();
    unsigned int const magicLength = static_cast<unsigned int>(magic.length());
    ZKAStreamWriter stream(file, mSwizzler);
    ZKBinaryFilePrimitiveTypeWriter writer(stream);
    // The 8 characters of "ZKBINARY" go out without a terminator; if fewer are written, the body
    // is not attempted.
    bool const magicWritten = file.write(magic.c_str(), magicLength) == magicLength;
    bool const entriesWritten = magicWritten && mMapSerializer.serialize(*map, writer);
    // Entries left out were already reported by the property serializer, so they only turn the
    // result false without a second report.
    if (!magicWritten || writer.hasFailed())
    {
        mErrors.report("The property map could not be written whole to its file.");
        return false;
    }
    return entriesWritten;
}

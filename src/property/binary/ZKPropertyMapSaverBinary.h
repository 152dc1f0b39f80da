#pragma once
#include "core/string/ZKStringToken.h"
#include "property/binary/IZKMapper.h"
#include "property/binary/IZKUPropertyMapSaveSerializer.h"
#include "property/binary/ZKPropertyMapSerializer.h"
#include "property/binary/ZKPropertySerializer.h"

class IZKByteSwizzler;
class IZKErrorHandler;

// Writes the binary form: the magic "ZKBINARY", then the root map's body. Entries whose key has no
// binary form, or whose value cannot be written whole, are left out, reported, and make the result
// false; the file stays readable. A write to the file that falls short makes the result false too.
class ZKPropertyMapSaverBinary : public IZKUPropertyMapSaveSerializer
{
public:
    static ZKStringToken const kBinaryFileHeaderString;

    ZKPropertyMapSaverBinary(IZKMapper<ZKPropertyKey, IZKPropertyValueSerializer const*> const& serializers,
                             IZKErrorHandler& errors, IZKByteSwizzler const& swizzler);

    bool saveMap(ZKURefCountedPtr<IZKPropertyMap> map, IZKUSynchronousFile& file) const override;

private:
    ZKPropertySerializer mPropertySerializer;
    ZKPropertyMapSerializer mMapSerializer;
    IZKByteSwizzler const& mSwizzler;
    IZKErrorHandler& mErrors;
};

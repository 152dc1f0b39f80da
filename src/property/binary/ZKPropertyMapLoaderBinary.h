#pragma once
#include "property/binary/IZKMapper.h"
#include "property/binary/IZKUPropertyMapLoadSerializer.h"
#include "property/binary/ZKPropertyDeserializer.h"
#include "property/binary/ZKPropertyMapDeserializer.h"

class IZKErrorHandler;

// Reads the binary form. A file that does not begin with the magic is not of this form; one whose
// data is damaged or cut short gives no map and a report.
class ZKPropertyMapLoaderBinary : public IZKUPropertyMapLoadSerializer
{
public:
    ZKPropertyMapLoaderBinary(
        ZKPropertyKeyToTypeMap const& keyTypes,
        IZKMapper<ZKPropertyType, IZKPropertyValueDeserializer const*> const& deserializers,
        IZKErrorHandler& errors);

    IZKPropertyMap* loadMap(IZKUSynchronousFile& file, ZKUResourceName const& name,
                            eAllocBucket bucket) const override;
    IZKPropertyMap* loadMap(IZKStreamReader& reader, ZKUResourceName const& name,
                            eAllocBucket bucket) const override;
    bool canLoadFile(IZKUSynchronousFile& file) const override;

private:
    static constexpr unsigned int kHeaderLength = 8;

    // Reads the magic's length at the file's position; true when it is the magic.
    bool loadAndVerifyHeader(IZKUSynchronousFile& file) const;

    ZKPropertyDeserializer mPropertyDeserializer;
    ZKPropertyMapDeserializer mMapDeserializer;
    IZKErrorHandler& mErrors;
};

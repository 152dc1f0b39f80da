#pragma once
#include "property/binary/IZKPropertyValueDeserializer.h"

class IZKPropertyDeserializer;
class IZKPropertyMap;

// See ZKPropertyMapSerializer. A count larger than the data can hold, or an entry that cannot be
// read, gives no map.
class ZKPropertyMapDeserializer : public IZKPropertyValueDeserializer
{
public:
    explicit ZKPropertyMapDeserializer(IZKPropertyDeserializer const& propertyDeserializer)
        : mPropertyDeserializer(propertyDeserializer)
    {
    }

    // A value holding a new nested map.
    ZKPropertyValue* deserialize(IZKPrimitiveTypeReader& reader) const override;
    // A new nested map (named by the invalid resource name, frame bucket) with no reference taken
    // yet, or null.
    IZKPropertyMap* deserializePropertyMap(IZKPrimitiveTypeReader& reader) const;
    // Fills map; false when the body cannot be read whole (map then holds the entries before).
    bool deserializePropertyMap(IZKPrimitiveTypeReader& reader, IZKPropertyMap& map) const;

private:
    IZKPropertyDeserializer const& mPropertyDeserializer;
    mutable unsigned int mDepth = 0;
};

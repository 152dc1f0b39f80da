/*
 * Binds a key and a value, each with its declared type, for the lifetime of one owning object. The
 * getters lend out pointers and references that last only as long as the pair.
 */
#pragma once
#include "property/value/IZKPropertyPair.h"

class ZKPropertyPair final : public IZKPropertyPair
{
public:
    // Takes ownership of both values.
    ZKPropertyPair(ZKPropertyType keyType, ZKPropertyValue* key, ZKPropertyType valueType,
                   ZKPropertyValue* value)
        : mKey{keyType, key}, mValue{valueType, value}
    {
    }
    ~ZKPropertyPair() override;
    // A copy would hold the same two pointers, and both destructors would delete them.
    ZKPropertyPair(ZKPropertyPair const&) = delete;
    ZKPropertyPair& operator=(ZKPropertyPair const&) = delete;

    ZKPropertyValue const* first() const override { return mKey.value; }
    ZKPropertyValue const* second() const override { return mValue.value; }
    PropertyTypeValuePair const& getKeyTypeValuePair() const override { return mKey; }
    PropertyTypeValuePair const& getValueTypeValuePair() const override { return mValue; }

private:
    PropertyTypeValuePair const mKey;
    PropertyTypeValuePair const mValue;
};

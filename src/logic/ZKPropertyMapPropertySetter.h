#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "logic/IZKPropertyMapOperator.h"
#include "property/value/IZKPropertyMap.h"

// Overwrites one property of the operated map with a value of its description: the description's
// "KeyToSet" names the key, and its own property under that key is the value.
class ZKPropertyMapPropertySetter : public IZKPropertyMapOperator
{
public:
    explicit ZKPropertyMapPropertySetter(ZKURefCountedPtr<IZKPropertyMap>& description);

    ZKURefCountedPtr<IZKPropertyMap> const& getDescription() const { return mDescription; }

    // Never adds a property: a map without the key is left alone.
    void operate(IZKPropertyMap& map) override;
    ZKPropertyType getOperatorType() const override { return kPropertyType_PropertySetter; }

private:
    ZKURefCountedPtr<IZKPropertyMap> mDescription;
};

#pragma once
#include "logic/IZKPropertyMapOperator.h"
#include "property/keys/ZKPropertyKey.h"

// Runs the operator that the operated map itself holds under a key.
class ZKPropertyMapOperatorApplier : public IZKPropertyMapOperator
{
public:
    explicit ZKPropertyMapOperatorApplier(ZKPropertyKey const& key) : mKey(key) {}

    ZKPropertyKey const& getKey() const { return mKey; }

    // Nothing when the map holds no operator under the key.
    void operate(IZKPropertyMap& map) override;
    ZKPropertyType getOperatorType() const override { return kPropertyType_PropertyMapOperatorApplier; }

private:
    ZKPropertyKey mKey;
};

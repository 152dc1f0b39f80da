#pragma once
#include "property/keys/ZKPropertyKey.h"

class IZKPropertyMap;

// An updater's input: a float variable of its table, looked up at each read, or a constant where the
// table lacked the variable when the updater was built. A bound variable that has since been removed
// or given another type reads as the constant.
class ZKFloatVariableBinding
{
public:
    static ZKFloatVariableBinding variable(ZKPropertyKey const& key, float constant)
    {
        return ZKFloatVariableBinding(key, constant, true);
    }
    static ZKFloatVariableBinding constant(float value) { return ZKFloatVariableBinding({}, value, false); }

    float read(IZKPropertyMap const& table) const;

private:
    ZKFloatVariableBinding(ZKPropertyKey const& key, float constant, bool bound)
        : mKey(key), mConstant(constant), mBound(bound)
    {
    }

    ZKPropertyKey mKey;
    float mConstant;
    bool mBound;
};

/*
 * Multiplies two inputs, both read again at each computation, and returns the product as the
 * target's value.
 */
#pragma once
#include "logic/rules/ZKFloatVariableBinding.h"
#include "logic/rules/ZKPropertyUpdater.h"

// target = scale * source.
class ZKFloatScalerPropertyUpdater final : public ZKPropertyUpdater
{
public:
    ZKFloatScalerPropertyUpdater(IZKPropertyMap& table, ZKPropertyKey const& target,
                                 ZKFloatVariableBinding const& scale, ZKFloatVariableBinding const& source)
        : ZKPropertyUpdater(table, target), mScale(scale), mSource(source)
    {
    }

private:
    float compute(IZKPropertyMap const& table) const override
    {
        // No bounds are applied: scale 0.5 and source 8 give 4, and a negative scale flips the
        // sign.
        return mScale.read(table) * mSource.read(table);
    }

    ZKFloatVariableBinding mScale;
    ZKFloatVariableBinding mSource;
};

#pragma once
#include "logic/rules/ZKPropertyUpdater.h"

// target = scale * source.
class ZKFloatScalerPropertyUpdater final : public ZKPropertyUpdater
{
public:
    ZKFloatScalerPropertyUpdater(IZKPropertyMap& table, float& target, float const& scale,
                                 float const& source)
        : ZKPropertyUpdater(table, target), mScale(scale), mSource(source)
    {
    }

private:
    float compute() const override { return mScale * mSource; }

    float const& mScale;
    float const& mSource;
};

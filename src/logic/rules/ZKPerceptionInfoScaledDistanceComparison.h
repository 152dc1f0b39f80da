#pragma once
#include "entity/ZKPerceptionInfo.h"
#include "logic/rules/ZKFloatComparison.h"
#include "logic/rules/ZKPerceptionInfoValueComparison.h"
#include "property/keys/ZKPropKeys.h"

// Tests a squared head distance of the record in its slot in the animal's own size: divided by
// the square of the animal's "EntityScale" unless "IgnoreScale" is set. An empty slot fails.
template <float ZKPerceptionInfo::*Field>
class ZKPerceptionInfoScaledDistanceComparison final
    : public ZKPerceptionInfoValueComparison<ZKFloatComparison>
{
public:
    ZKPerceptionInfoScaledDistanceComparison(ZKURefCountedConstPtr<IZKPropertyMap> description,
                                             ZKFloatComparison* test)
        : ZKPerceptionInfoValueComparison(std::move(description), test),
          mIgnoreScale(mSlot.getDescription().getBool(kIgnoreScaleToken, kScaled))
    {
    }

private:
    static constexpr bool kScaled = false;

    bool read(ZKPerceptionInfo const* record, float& value) override
    {
        if (record == nullptr)
        {
            return false;
        }
        float const scale = mIgnoreScale ? 1.0f : mSlot.getOwnScale();
        value = record->*Field / (scale * scale);
        return true;
    }

    bool const& mIgnoreScale;
};

using ZKPerceptionInfoHeadDistanceComparison =
    ZKPerceptionInfoScaledDistanceComparison<&ZKPerceptionInfo::headDistanceSq>;
using ZKPerceptionInfoHeadDistanceIgnoreYComparison =
    ZKPerceptionInfoScaledDistanceComparison<&ZKPerceptionInfo::headDistanceIgnoreYSq>;
using ZKPerceptionInfoHeadDistanceProjectedComparison =
    ZKPerceptionInfoScaledDistanceComparison<&ZKPerceptionInfo::headDistanceProjectedSq>;

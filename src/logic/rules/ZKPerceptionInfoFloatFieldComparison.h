#pragma once
#include "entity/IZKEntity.h"
#include "entity/ZKPerceptionInfo.h"
#include "logic/rules/ZKFloatComparison.h"
#include "logic/rules/ZKPerceptionInfoValueComparison.h"
#include "property/keys/ZKPropKeys.h"

#include <functional>

// Tests one float of the record in its slot: Read is a field of the record or a function of it.
// An empty slot fails.
template <auto Read>
class ZKPerceptionInfoFloatFieldComparison final : public ZKPerceptionInfoValueComparison<ZKFloatComparison>
{
public:
    using ZKPerceptionInfoValueComparison::ZKPerceptionInfoValueComparison;

private:
    bool read(ZKPerceptionInfo const* record, float& value) override
    {
        if (record == nullptr)
        {
            return false;
        }
        value = static_cast<float>(std::invoke(Read, *record));
        return true;
    }
};

// The values of the record that are not plain fields.
namespace ZKPerceptionInfoFloats
{
// The height of the object at the last fill.
inline float height(ZKPerceptionInfo const& record)
{
    return record.position.y;
}
// The object's "HeartsTotal"; 0 once it is gone.
inline float hearts(ZKPerceptionInfo const& record)
{
    IZKEntity const* const object = ZKPerceptionInfoSlot::resolve(record);
    return object != nullptr ? static_cast<float>(object->getUnsignedInt(kHeartsTotalToken, 0u)) : 0.0f;
}
} // namespace ZKPerceptionInfoFloats

using ZKPerceptionInfoDistanceComparison =
    ZKPerceptionInfoFloatFieldComparison<&ZKPerceptionInfo::distanceSq>;
using ZKPerceptionInfoPlayerProxyDistanceComparison =
    ZKPerceptionInfoFloatFieldComparison<&ZKPerceptionInfo::playerProxyDistanceSq>;
using ZKPerceptionInfoVerticalHeadDistanceComparison =
    ZKPerceptionInfoFloatFieldComparison<&ZKPerceptionInfo::verticalHeadDistance>;
using ZKPerceptionInfoVerticalDistanceComparison =
    ZKPerceptionInfoFloatFieldComparison<&ZKPerceptionInfo::verticalDistance>;
using ZKPerceptionInfoSpeedComparison = ZKPerceptionInfoFloatFieldComparison<&ZKPerceptionInfo::speed>;
using ZKPerceptionInfoTransformComparison =
    ZKPerceptionInfoFloatFieldComparison<&ZKPerceptionInfoFloats::height>;
using ZKPerceptionInfoTimeHeldByPlayerComparison =
    ZKPerceptionInfoFloatFieldComparison<&ZKPerceptionInfo::timeHeldByPlayer>;
using ZKPerceptionInfoTimeSinceMouseOverComparison =
    ZKPerceptionInfoFloatFieldComparison<&ZKPerceptionInfo::timeSinceMouseOver>;
using ZKPerceptionInfoTrustComparison = ZKPerceptionInfoFloatFieldComparison<&ZKPerceptionInfo::getTrust>;
using ZKPerceptionInfoRandomNumberComparison =
    ZKPerceptionInfoFloatFieldComparison<&ZKPerceptionInfo::randomNumber>;
using ZKPerceptionInfoActivationCountComparison =
    ZKPerceptionInfoFloatFieldComparison<&ZKPerceptionInfo::activationCount>;
using ZKPerceptionInfoHeartsComparison =
    ZKPerceptionInfoFloatFieldComparison<&ZKPerceptionInfoFloats::hearts>;

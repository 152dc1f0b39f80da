#pragma once
#include "entity/ZKPerceptionInfo.h"
#include "logic/rules/ZKBoolComparison.h"
#include "logic/rules/ZKPerceptionInfoValueComparison.h"

#include <functional>

// Tests one flag of the record in its slot: Read is a field of the record or a function of it. An
// empty slot reads false, which a test expecting false accepts.
template <auto Read>
class ZKPerceptionInfoBoolFieldComparison final : public ZKPerceptionInfoValueComparison<ZKBoolComparison>
{
public:
    using ZKPerceptionInfoValueComparison::ZKPerceptionInfoValueComparison;

private:
    bool read(ZKPerceptionInfo const* record, bool& value) override
    {
        value = record != nullptr && std::invoke(Read, *record);
        return true;
    }
};

namespace ZKPerceptionInfoFlags
{
// Read only for a record, so always true: the existence test sees whether the slot is filled.
inline bool exists(ZKPerceptionInfo const&)
{
    return true;
}
} // namespace ZKPerceptionInfoFlags

using ZKPerceptionInfoExistenceComparison =
    ZKPerceptionInfoBoolFieldComparison<&ZKPerceptionInfoFlags::exists>;
using ZKPerceptionInfoEngagedComparison =
    ZKPerceptionInfoBoolFieldComparison<&ZKPerceptionInfo::isEngagedByMe>;
using ZKPerceptionInfoLookingAtMeComparison =
    ZKPerceptionInfoBoolFieldComparison<&ZKPerceptionInfo::lookingAtMe>;
using ZKPerceptionInfoReachableComparison = ZKPerceptionInfoBoolFieldComparison<&ZKPerceptionInfo::reachable>;
using ZKPerceptionInfoIncomingComparison = ZKPerceptionInfoBoolFieldComparison<&ZKPerceptionInfo::incoming>;
using ZKPerceptionInfoAttachableComparison =
    ZKPerceptionInfoBoolFieldComparison<&ZKPerceptionInfo::attachable>;

#pragma once
#include "entity/IZKEntity.h"
#include "entity/ZKPerceptionInfo.h"
#include "logic/rules/ZKPerceptionInfoSlot.h"

// Where the perception tests on named values look: the perceived entity's own properties, or the
// parameters its record was made with. Null when there are none (the entity is gone, no parameters).
namespace ZKPerceptionInfoParameterSource
{
inline IZKPropertyMap const* entity(ZKPerceptionInfo const& record)
{
    return ZKPerceptionInfoSlot::resolve(record);
}
inline IZKPropertyMap const* objectParameters(ZKPerceptionInfo const& record)
{
    return record.objectParameters.get();
}
} // namespace ZKPerceptionInfoParameterSource

#pragma once
#include "entity/ZKPerceptionInfo.h"
#include "logic/rules/ZKFloatComparison.h"
#include "logic/rules/ZKPerceptionInfoValueComparison.h"

// Tests the float under "VariableToTest" (default "zero") of the record's object parameters; 0
// without parameters or value. An empty slot fails.
class ZKPerceptionInfoObjectValueComparison final : public ZKPerceptionInfoValueComparison<ZKFloatComparison>
{
public:
    ZKPerceptionInfoObjectValueComparison(ZKURefCountedConstPtr<IZKPropertyMap> description,
                                          ZKFloatComparison* test);

private:
    bool read(ZKPerceptionInfo const* record, float& value) override;

    ZKPropertyKey const& mKey;
};

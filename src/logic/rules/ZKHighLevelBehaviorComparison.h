#pragma once
#include "logic/rules/ZKAnimalStateComparison.h"
#include "property/keys/ZKHighLevelBehaviors.h"

// Whether the animal's last high-level behaviour ("LastHighLevelBehavior") is
// "HighLevelBehaviorToTest" (default eNullBehavior), as "TestValueBool" (default false) expects.
class ZKHighLevelBehaviorComparison final
    : public ZKAnimalStateComparison<ZKHighLevelBehaviors::eHighLevelBehaviors>
{
public:
    explicit ZKHighLevelBehaviorComparison(ZKURefCountedConstPtr<IZKPropertyMap> description);
};

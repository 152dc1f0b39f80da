#pragma once
#include "logic/rules/ZKAnimalStateComparison.h"
#include "property/keys/ZKNeedTypeEnum.h"

// Whether the animal's top need ("TopNeed") is "NeedToTest" (default Hunger), as "TestValueBool"
// (default true) expects.
class ZKTopNeedComparison final : public ZKAnimalStateComparison<ZKNeedTypeEnum::eNeedTypeEnum>
{
public:
    explicit ZKTopNeedComparison(ZKURefCountedConstPtr<IZKPropertyMap> description);
};

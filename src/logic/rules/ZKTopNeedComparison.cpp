/*
 * Sets up the animal-state comparison for the top need, tested against hunger by default.
 */
#include "logic/rules/ZKTopNeedComparison.h"

#include "property/keys/ZKPropKeys.h"

namespace
{
bool const kExpectMatch = true;
} // namespace

// The description must not be null. It is passed on without a move, because the other arguments
// read it and their evaluation order is not fixed.
ZKTopNeedComparison::ZKTopNeedComparison(ZKURefCountedConstPtr<IZKPropertyMap> description)
    : ZKAnimalStateComparison(description, kTopNeedToken,
                              description->getPropertyConst<ZKNeedTypeEnum::eNeedTypeEnum>(
                                  kNeedToTestToken, ZKNeedTypeEnum::kHunger),
                              description->getBool(kTestValueBoolToken, kExpectMatch))
{
}

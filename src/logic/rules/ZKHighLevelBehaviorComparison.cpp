/*
 * Translates a description into the three things its base needs: the key of the value to read, the
 * behaviour to look for and the expected answer. The comparing itself is inherited.
 */
#include "logic/rules/ZKHighLevelBehaviorComparison.h"

#include "logic/rules/ZKValueTestSettings.h"
#include "property/keys/ZKPropKeys.h"

ZKHighLevelBehaviorComparison::ZKHighLevelBehaviorComparison(
    ZKURefCountedConstPtr<IZKPropertyMap> description)
    : ZKAnimalStateComparison(description, kLastHighLevelBehaviorToken,
                              description->getPropertyConst<ZKHighLevelBehaviors::eHighLevelBehaviors>(
                                  kHighLevelBehaviorToTestToken, ZKHighLevelBehaviors::eNullBehavior),
                              description->getBool(kTestValueBoolToken, ZKValueTestSettings::kFalse))
{
}

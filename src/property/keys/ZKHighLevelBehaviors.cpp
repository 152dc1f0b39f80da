/*
 * Gives the eHighLevelBehaviors values their text names, through a descriptor filled by its
 * constructor.
 */
#include "property/keys/ZKHighLevelBehaviors.h"

using ZKHighLevelBehaviors::eHighLevelBehaviors;

template <>
ZKUPropertyTraits<eHighLevelBehaviors>::ZKUPropertyEnumDescTyped::ZKUPropertyEnumDescTyped(
    ZKString const& name)
    : ZKUPropertyEnumDesc(name)
{
    using namespace ZKHighLevelBehaviors;
    // The names keep the enumerators' e prefix, so the text is "eEat", not "Eat" as in
    // ZKEntityInteractionType.
    addEnumValue({eNullBehavior, "eNullBehavior"});
    addEnumValue({eEat, "eEat"});
    addEnumValue({eAttack, "eAttack"});
    addEnumValue({eFlee, "eFlee"});
    addEnumValue({eIdle, "eIdle"});
    addEnumValue({eSolicit, "eSolicit"});
    addEnumValue({eSleep, "eSleep"});
    addEnumValue({ePlay, "ePlay"});
    addEnumValue({eAnimalToAnimal, "eAnimalToAnimal"});
}

template <> ZKUPropertyEnumDesc const& ZKUPropertyTraits<eHighLevelBehaviors>::getEnumDesc()
{
    // Built on the first call; C++ makes that safe between threads.
    static ZKUPropertyEnumDescTyped const sDesc("ZKHighLevelBehaviors::eHighLevelBehaviors");
    return sDesc;
}

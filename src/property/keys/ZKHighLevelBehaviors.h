/*
 * Defines the high-level behaviour values and declares the traits specialisations that describe
 * them.
 */
#pragma once
#include "property/keys/ZKUPropertyTraits.h"

// The high-level behaviours an animal chooses between.
namespace ZKHighLevelBehaviors
{
// The enum is unscoped, so the namespace is what keeps short names such as eEat out of global
// scope.
enum eHighLevelBehaviors : int
{
    eNullBehavior = 0,
    eEat = 1,
    eAttack = 2,
    eFlee = 3,
    eIdle = 4,
    eSolicit = 5,
    eSleep = 6,
    ePlay = 7,
    eAnimalToAnimal = 8,
};
}

template <>
ZKUPropertyTraits<ZKHighLevelBehaviors::eHighLevelBehaviors>::ZKUPropertyEnumDescTyped::
    ZKUPropertyEnumDescTyped(ZKString const& name);
template <>
ZKUPropertyEnumDesc const& ZKUPropertyTraits<ZKHighLevelBehaviors::eHighLevelBehaviors>::getEnumDesc();

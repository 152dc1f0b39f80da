/*
 * Defines the kinds of operator component as int values and declares the specialisations of their
 * name table. Data files refer to the kinds by name, and the look-ups translate between the name
 * and the number.
 */
#pragma once
#include "property/keys/ZKUPropertyTraits.h"

// The building blocks of game-state operators.
enum eOperatorComponentType : int
{
    // With the fixed underlying type int, an int from the name look-ups can be converted to this
    // enumeration even if no enumerator has that value.
    kOperatorComponentTypeNone = 0,
    kOperatorComponentTypeCompound = 1,
    kOperatorComponentTypeSelectMap = 2,
    kOperatorComponentTypeAddToList = 3,
    kOperatorComponentTypeCheckList = 4,
    kOperatorComponentTypeClearList = 5,
    kOperatorComponentTypeCompareData = 6,
    kOperatorComponentTypeAddToValueInt = 7,
    kOperatorComponentTypeAddToValueFloat = 8,
    kOperatorComponentTypeInvert = 9,
    // Compare and set come in threes, in the order int, unsigned int, float: 10, 11, 12 here and
    // 13, 14, 15 below. The arithmetic kinds come in pairs without the unsigned form, so the step
    // from int to float is 2 here but 1 for them.
    kOperatorComponentTypeCompareValueInt = 10,
    kOperatorComponentTypeCompareValueUnsignedInt = 11,
    kOperatorComponentTypeCompareValueFloat = 12,
    kOperatorComponentTypeSetValueInt = 13,
    kOperatorComponentTypeSetValueUnsignedInt = 14,
    kOperatorComponentTypeSetValueFloat = 15,
    kOperatorComponentTypeMultipleValueInt = 16,
    kOperatorComponentTypeMultipleValueFloat = 17,
    kOperatorComponentTypeDivideValueInt = 18,
    kOperatorComponentTypeDivideValueFloat = 19,
    kOperatorComponentTypeSelectDataSource = 20,
    kOperatorComponentTypeHasProperty = 21,
    kOperatorComponentTypeAnnotateID = 22,
    kOperatorComponentTypeSequence = 23,
};

// Declared before use as the language requires for explicit specialisations; the entries
// themselves can change in the source without touching this header.
template <>
ZKUPropertyTraits<eOperatorComponentType>::ZKUPropertyEnumDescTyped::ZKUPropertyEnumDescTyped(
    ZKString const& name);
template <> ZKUPropertyEnumDesc const& ZKUPropertyTraits<eOperatorComponentType>::getEnumDesc();

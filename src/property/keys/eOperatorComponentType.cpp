/*
 * Builds the table that lets data files name the building blocks of game-state operators, and
 * hands out its single instance. The 24 entries are added in rising value from 0 to 23, so that an
 * entry's index equals its value.
 */
#include "property/keys/eOperatorComponentType.h"

// The enumerators are unscoped and convert to the int of EnumValue without a cast. The names are
// the enumerators without their common prefix, but nothing derives one from the other, so a
// renamed enumerator leaves the name in data files as it was.
template <>
ZKUPropertyTraits<eOperatorComponentType>::ZKUPropertyEnumDescTyped::ZKUPropertyEnumDescTyped(
    ZKString const& name)
    : ZKUPropertyEnumDesc(name)
{
    // The binary fallback: an unknown name there becomes 0, the same value as an explicit "None",
    // and only the report tells the two apart.
    addEnumValue({kOperatorComponentTypeNone, "None"});
    addEnumValue({kOperatorComponentTypeCompound, "Compound"});
    addEnumValue({kOperatorComponentTypeSelectMap, "SelectMap"});
    addEnumValue({kOperatorComponentTypeAddToList, "AddToList"});
    addEnumValue({kOperatorComponentTypeCheckList, "CheckList"});
    addEnumValue({kOperatorComponentTypeClearList, "ClearList"});
    addEnumValue({kOperatorComponentTypeCompareData, "CompareData"});
    // The number type is part of the name, and a name without it, such as "AddToValue", matches no
    // entry. Unsigned int has entries for comparing and setting only; adding, multiple and divide
    // exist for int and float.
    addEnumValue({kOperatorComponentTypeAddToValueInt, "AddToValueInt"});
    addEnumValue({kOperatorComponentTypeAddToValueFloat, "AddToValueFloat"});
    addEnumValue({kOperatorComponentTypeInvert, "Invert"});
    addEnumValue({kOperatorComponentTypeCompareValueInt, "CompareValueInt"});
    addEnumValue({kOperatorComponentTypeCompareValueUnsignedInt, "CompareValueUnsignedInt"});
    addEnumValue({kOperatorComponentTypeCompareValueFloat, "CompareValueFloat"});
    addEnumValue({kOperatorComponentTypeSetValueInt, "SetValueInt"});
    addEnumValue({kOperatorComponentTypeSetValueUnsignedInt, "SetValueUnsignedInt"});
    addEnumValue({kOperatorComponentTypeSetValueFloat, "SetValueFloat"});
    // "MultipleValueInt" is the exact spelling the look-up accepts; changing it here would turn
    // existing data that uses it into unknown names.
    addEnumValue({kOperatorComponentTypeMultipleValueInt, "MultipleValueInt"});
    addEnumValue({kOperatorComponentTypeMultipleValueFloat, "MultipleValueFloat"});
    addEnumValue({kOperatorComponentTypeDivideValueInt, "DivideValueInt"});
    addEnumValue({kOperatorComponentTypeDivideValueFloat, "DivideValueFloat"});
    addEnumValue({kOperatorComponentTypeSelectDataSource, "SelectDataSource"});
    addEnumValue({kOperatorComponentTypeHasProperty, "HasProperty"});
    addEnumValue({kOperatorComponentTypeAnnotateID, "AnnotateID"});
    // The XML fallback: an unknown name there is read as 23 (Sequence). A new component appended
    // below this line becomes the fallback instead, so adding one also changes how misspelt XML is
    // read.
    addEnumValue({kOperatorComponentTypeSequence, "Sequence"});
}

template <> ZKUPropertyEnumDesc const& ZKUPropertyTraits<eOperatorComponentType>::getEnumDesc()
{
    static ZKUPropertyEnumDescTyped const sDesc("eOperatorComponentType");
    return sDesc;
}

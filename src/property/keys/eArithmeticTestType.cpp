/*
 * Builds the name table that links the six comparison operators to the text data files use for
 * them, and hands out its single instance.
 */
#include "property/keys/eArithmeticTestType.h"

// The ends of the list carry meaning: through ZKUPropertyEnumNames an unknown name gives the last
// entry, 5 (NotEqual), from XML and the first, 0 (LessThan), from binary. An entry added at either
// end changes one of these results.
template <>
ZKUPropertyTraits<eArithmeticTestType>::ZKUPropertyEnumDescTyped::ZKUPropertyEnumDescTyped(
    ZKString const& name)
    : ZKUPropertyEnumDesc(name)
{
    addEnumValue({kArithmeticTestTypeLessThan, "LessThan"});
    addEnumValue({kArithmeticTestTypeLessThanOrEqual, "LessThanOrEqual"});
    addEnumValue({kArithmeticTestTypeEqual, "Equal"});
    addEnumValue({kArithmeticTestTypeGreaterThanOrEqual, "GreaterThanOrEqual"});
    addEnumValue({kArithmeticTestTypeGreaterThan, "GreaterThan"});
    addEnumValue({kArithmeticTestTypeNotEqual, "NotEqual"});
}

template <> ZKUPropertyEnumDesc const& ZKUPropertyTraits<eArithmeticTestType>::getEnumDesc()
{
    // The object is const and addEnumValue is not, so the table can't grow after its constructor
    // and entry pointers from the look-ups stay valid. The text given here is the enumeration name
    // shown when an unknown name is reported.
    static ZKUPropertyEnumDescTyped const sDesc("eArithmeticTestType");
    return sDesc;
}

/*
 * Gives the comparison operators their property-system names, by pairing each enumerator with a
 * string in one shared description.
 */
#include "resource/eArithmeticTestType.h"

template <>
ZKUPropertyTraits<eArithmeticTestType>::ZKUPropertyEnumDescTyped::ZKUPropertyEnumDescTyped(
    ZKString const& name)
    : ZKUPropertyEnumDesc(name)
{
    addEnumValue({kTestLessThan, "LessThan"});
    addEnumValue({kTestLessThanOrEqual, "LessThanOrEqual"});
    addEnumValue({kTestEqual, "Equal"});
    addEnumValue({kTestGreaterThanOrEqual, "GreaterThanOrEqual"});
    addEnumValue({kTestGreaterThan, "GreaterThan"});
    addEnumValue({kTestNotEqual, "NotEqual"});
}

template <> ZKUPropertyEnumDesc const& ZKUPropertyTraits<eArithmeticTestType>::getEnumDesc()
{
    // Built on the first call; later calls return the same object, so the reference stays usable.
    static ZKUPropertyEnumDescTyped const sDesc("eArithmeticTestType");
    return sDesc;
}

/*
 * Names the data sources and shares the table through getEnumDesc(), which constructs it on the
 * first call. The constructor adds four general sources, eight numbered animals and the current
 * animal.
 */
#include "property/keys/ZKDataSourceType.h"

template <>
ZKUPropertyTraits<ZKDataSourceType>::ZKUPropertyEnumDescTyped::ZKUPropertyEnumDescTyped(ZKString const& name)
    : ZKUPropertyEnumDesc(name)
{
    // The text drops the whole kDataSourceType prefix, so kDataSourceTypeGlobal is listed as
    // "Global".
    addEnumValue({kDataSourceTypeGlobal, "Global"});
    addEnumValue({kDataSourceTypeFamily, "Family"});
    addEnumValue({kDataSourceTypeSetting, "Setting"});
    addEnumValue({kDataSourceTypeChallenge, "Challenge"});
    // The animal numbers have two digits and start at 01; "Animal1" would not match.
    addEnumValue({kDataSourceTypeAnimal01, "Animal01"});
    addEnumValue({kDataSourceTypeAnimal02, "Animal02"});
    addEnumValue({kDataSourceTypeAnimal03, "Animal03"});
    addEnumValue({kDataSourceTypeAnimal04, "Animal04"});
    addEnumValue({kDataSourceTypeAnimal05, "Animal05"});
    addEnumValue({kDataSourceTypeAnimal06, "Animal06"});
    addEnumValue({kDataSourceTypeAnimal07, "Animal07"});
    addEnumValue({kDataSourceTypeAnimal08, "Animal08"});
    addEnumValue({kDataSourceTypeCurrentAnimal, "CurrentAnimal"});
}

template <> ZKUPropertyEnumDesc const& ZKUPropertyTraits<ZKDataSourceType>::getEnumDesc()
{
    // No namespace prefix, as the enum is used here without one.
    static ZKUPropertyEnumDescTyped const sDesc("ZKDataSourceType");
    return sDesc;
}

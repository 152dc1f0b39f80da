/*
 * Builds the name table for three voice pitches and hands it out as one shared description, so
 * code that holds an eAnimalVoiceTraitValues can reach the names through getEnumDesc().
 */
#include "property/keys/ZKAnimalVocalTraitValues.h"

using ZKAnimalVocalTraitValues::eAnimalVoiceTraitValues;

template <>
ZKUPropertyTraits<eAnimalVoiceTraitValues>::ZKUPropertyEnumDescTyped::ZKUPropertyEnumDescTyped(
    ZKString const& name)
    : ZKUPropertyEnumDesc(name)
{
    using namespace ZKAnimalVocalTraitValues;
    addEnumValue({kVoiceLow, "VoiceLow"});
    addEnumValue({kVoiceEven, "VoiceEven"});
    addEnumValue({kVoiceHigh, "VoiceHigh"});
}

template <> ZKUPropertyEnumDesc const& ZKUPropertyTraits<eAnimalVoiceTraitValues>::getEnumDesc()
{
    // Built on the first call, then reused.
    static ZKUPropertyEnumDescTyped const sDesc("ZKAnimalVocalTraitValues::eAnimalVoiceTraitValues");
    return sDesc;
}

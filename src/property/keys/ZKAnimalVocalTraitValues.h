/*
 * Numbers the voice pitches from low to high and declares the specialised trait members that
 * describe them.
 */
#pragma once
#include "property/keys/ZKUPropertyTraits.h"

// The pitch of an animal's voice.
namespace ZKAnimalVocalTraitValues
{
enum eAnimalVoiceTraitValues : int
{
    // Zero is a real pitch, so a zeroed value reads as low, not as unset.
    kVoiceLow = 0,
    kVoiceEven = 1,
    kVoiceHigh = 2,
};
}

template <>
ZKUPropertyTraits<ZKAnimalVocalTraitValues::eAnimalVoiceTraitValues>::ZKUPropertyEnumDescTyped::
    ZKUPropertyEnumDescTyped(ZKString const& name);
template <>
ZKUPropertyEnumDesc const&
ZKUPropertyTraits<ZKAnimalVocalTraitValues::eAnimalVoiceTraitValues>::getEnumDesc();

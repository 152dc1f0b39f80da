/*
 * Numbers the blend modulators from 0 to 4 and declares the trait members that give them names.
 */
#pragma once
#include "property/keys/ZKUPropertyTraits.h"

// How a behaviour graph blends towards its current target.
namespace ZKBlendModulatorTypes
{
enum eBlendModulators : int
{
    kDefault = 0,
    // A zeroed value is kDefault, so keeping the current modulator has to be stated with 1.
    kKeepCurrentModulator = 1,
    kStationaryModulator = 2,
    kActiveTrackingModulator = 3,
    kAmbientTrackingModulator = 4,
};
}

template <>
ZKUPropertyTraits<ZKBlendModulatorTypes::eBlendModulators>::ZKUPropertyEnumDescTyped::
    ZKUPropertyEnumDescTyped(ZKString const& name);
template <>
ZKUPropertyEnumDesc const& ZKUPropertyTraits<ZKBlendModulatorTypes::eBlendModulators>::getEnumDesc();

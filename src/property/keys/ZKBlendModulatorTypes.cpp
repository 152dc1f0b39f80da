/*
 * Registers the five blend modulators under their text names in a descriptor that getEnumDesc()
 * creates on first use and then shares.
 */
#include "property/keys/ZKBlendModulatorTypes.h"

using ZKBlendModulatorTypes::eBlendModulators;

template <>
ZKUPropertyTraits<eBlendModulators>::ZKUPropertyEnumDescTyped::ZKUPropertyEnumDescTyped(ZKString const& name)
    : ZKUPropertyEnumDesc(name)
{
    using namespace ZKBlendModulatorTypes;
    // Lower case, unlike the other four names, so a case-sensitive search for "Default" would not
    // match this row.
    addEnumValue({kDefault, "default"});
    addEnumValue({kKeepCurrentModulator, "KeepCurrentModulator"});
    addEnumValue({kStationaryModulator, "StationaryModulator"});
    addEnumValue({kActiveTrackingModulator, "ActiveTrackingModulator"});
    addEnumValue({kAmbientTrackingModulator, "AmbientTrackingModulator"});
}

template <> ZKUPropertyEnumDesc const& ZKUPropertyTraits<eBlendModulators>::getEnumDesc()
{
    static ZKUPropertyEnumDescTyped const sDesc("ZKBlendModulatorTypes::eBlendModulators");
    return sDesc;
}

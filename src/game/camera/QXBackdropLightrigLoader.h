#pragma once
#include "core/math/ZKURefCountedPtr.h"

class IZKErrorHandler;
class IZKPropertyMap;
class IZKUResourceManager;
class ZKRLightRig;
class ZKRLightRigFactory;

// A backdrop's light rig: the description's embedded "Lights", else a copy of the rig resource its
// "ExhibitLightRig" names, else a copy of the default rig.
class QXBackdropLightrigLoader
{
public:
    static constexpr char16_t kEmbeddedLightRigName[] = u"EmbeddedLightrig";

    // rigs is null without a renderer: no backdrop has a light rig then.
    QXBackdropLightrigLoader(ZKRLightRigFactory* rigs, IZKUResourceManager& resources, IZKErrorHandler& errors);

    // Null, with a report, when not even the default rig loads.
    ZKURefCountedPtr<ZKRLightRig> loadLightRig(IZKPropertyMap const& description) const;

private:
    ZKURefCountedPtr<ZKRLightRig> loadEmbedded(IZKPropertyMap const& lights) const;
    ZKURefCountedPtr<ZKRLightRig> copyResource(IZKPropertyMap const& description) const;

    ZKRLightRigFactory* mpRigs;
    IZKUResourceManager& mResources;
    IZKErrorHandler& mErrors;
};

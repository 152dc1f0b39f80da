#pragma once
#include "core/file/ZKUResource.h"
#include "core/message/ZKUListener.h"
#include "render/ZKRLightContext.h"

class IZKUMessageHandler;

// The lighting of one place as a shareable resource (type 7, "lightrig"): a light context that
// blends towards a named time of day when "InteroplateLight" names one. The cached rig is never
// drawn with; each user takes a clone with device lights of its own.
class ZKRLightRig : public ZKRLightContext, public ZKUResource, public ZKUListener
{
public:
    // The rig used where a place names none.
    static constexpr char16_t const kDefaultLightRigResourceName[] = u"Environments/Lights/Data/default";

    static constexpr ZKUResourceType getStaticResourceType() { return kResourceTypeLightRig; }

    // Empty, listening on handler.
    ZKRLightRig(IZKUMessageHandler& handler, ZKUResourceName const& name, IZKRLightManager& manager);
    // The same lighting and name with device lights of its own, listening on the same handler.
    ZKRLightRig(ZKRLightRig const& other);
    ZKRLightRig& operator=(ZKRLightRig const&) = delete;

    // "InteroplateLight" blends by its "InterpolationPeriod" towards the time of day of its
    // "LightName", and the device lights follow.
    void processMessage(ZKUMessage const& message) override;
};

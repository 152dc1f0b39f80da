#pragma once
#include "core/math/ZKUColor.h"
#include "render/material/ZKRMaterialCB.h"

class ZKRGlobalCallbackManager;

// Feeds the colour of what lies under the water surface to every material that asks for it
// ("WaterOcclusionColor"), while the setting that owns the water has it enabled.
class QXWaterOcclusionMaterialCallback : public ZKRMaterialCB::CallbackObject
{
public:
    // Registers itself as a global callback; the destructor removes it.
    QXWaterOcclusionMaterialCallback(ZKUUniqueID& ids, ZKRGlobalCallbackManager& callbacks);
    ~QXWaterOcclusionMaterialCallback() override;

    void onApply(ZKRMaterialCB::Context& context) override;
    void setOcclusionColor(ZKUColor const& colour) { mColour = colour; }
    void setOcclusionEnabledState(bool enabled) { mEnabled = enabled; }
    ZKUColor const& getOcclusionColor() const { return mColour; }
    bool isOcclusionEnabled() const { return mEnabled; }

private:
    ZKUColor mColour = ZKUColor::kWhite;
    ZKRGlobalCallbackManager& mCallbacks;
    bool mEnabled = false;
};

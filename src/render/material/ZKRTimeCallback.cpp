/*
 * Supplies a material with the current game time, using the single parameter registered at
 * construction, which is why onApply looks at index 0 alone.
 */
#include "render/material/ZKRTimeCallback.h"

#include "core/math/ZKUTimekeeper.h"
#include "render/material/IZKRMaterial.h"

ZKRTimeCallback::ZKRTimeCallback(ZKUUniqueID& ids, ZKUTimekeeper const& timekeeper)
    : CallbackObject(ids), mTimekeeper(timekeeper)
{
    addParamSemantic("FrameTime");
}

void ZKRTimeCallback::onApply(ZKRMaterialCB::Context& context)
{
    if (!context.parameters.empty() && context.parameters[0].active)
    {
        // A game time of 1500 becomes 1.5.
        mTime = 0.001f * static_cast<float>(mTimekeeper.getGameTime());
        context.material.setCallbackDataParam(context.parameters[0], &mTime);
    }
}

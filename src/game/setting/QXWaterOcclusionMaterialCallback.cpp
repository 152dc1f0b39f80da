/*
 * Stays registered with the global callback manager for its whole life and, as a material is
 * applied, hands over the address of the stored colour.
 */
#include "game/setting/QXWaterOcclusionMaterialCallback.h"

#include "render/ZKRGlobalCallbackManager.h"
#include "render/material/IZKRMaterial.h"

QXWaterOcclusionMaterialCallback::QXWaterOcclusionMaterialCallback(ZKUUniqueID& ids,
                                                                   ZKRGlobalCallbackManager& callbacks)
    : CallbackObject(ids), mCallbacks(callbacks)
{
    addParamSemantic("WaterOcclusionColor");
    mCallbacks.addGlobalCallback(this);
}

QXWaterOcclusionMaterialCallback::~QXWaterOcclusionMaterialCallback()
{
    mCallbacks.removeGlobalCallback(this);
}

void QXWaterOcclusionMaterialCallback::onApply(ZKRMaterialCB::Context& context)
{
    // Just the first parameter is looked at, matching the single semantic added in the
    // constructor. The size check keeps a parameter larger than the colour from being pointed at
    // it.
    if (mEnabled && !context.parameters.empty() && context.parameters[0].active &&
        context.parameters[0].size <= sizeof mColour)
    {
        context.material.setCallbackDataParam(context.parameters[0], &mColour);
    }
}

/*
 * Joins the renderer's global callbacks and, when applied to a material, passes it the constant
 * fog block through its first parameter, provided that one is active.
 */
#include "render/ZKRFogManager.h"

#include "render/ZKRFogContext.h"
#include "render/ZKRGlobalCallbackManager.h"
#include "render/ZKRRenderer.h"
#include "render/material/IZKRMaterial.h"

ZKRFogManager::~ZKRFogManager()
{
    if (gR != nullptr)
    {
        gR->getGlobalCallbackManager().removeGlobalCallback(this);
    }
}

void ZKRFogManager::registerAsCallback()
{
    // Registering again does not declare the semantic a second time.
    if (getParamSemantics().empty())
    {
        addParamSemantic("FogParams");
    }
    if (gR != nullptr)
    {
        gR->getGlobalCallbackManager().addGlobalCallback(this);
    }
}

void ZKRFogManager::onApply(ZKRMaterialCB::Context& context)
{
    if (!context.parameters.empty() && context.parameters[0].active)
    {
        context.material.setCallbackDataParam(context.parameters[0], ZKRFogContext::shaderFogParams);
    }
}

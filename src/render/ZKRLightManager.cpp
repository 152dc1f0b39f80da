/*
 * Keeps a pool of lights and a stack of light contexts, and drives the device from the context on
 * top. Pushing or popping switches the old top's lights off, places the new top's lights into
 * device slots, folds the surplus into ambient and refills the shader block. The global ambient is
 * set last, because it depends on that surplus. Materials pull the block and the shadow colour
 * through onApply, so init has to register the callback first. The shader block is one file-level
 * array, shared by all instances.
 */
#include "render/ZKRLightManager.h"

#include "core/memory/ZKMemoryOperators.h"
#include "render/ZKRGlobalCallbackManager.h"
#include "render/ZKRLightContext.h"
#include "render/ZKRRenderer.h"
#include "render/device/IRALDevice.h"
#include "render/material/IZKRMaterial.h"
#include "render/material/ZKRLightRigOffsets.h"

#include <algorithm>

namespace
{
constexpr eAllocBucket kLightBucket = static_cast<eAllocBucket>(41);
// The share of a light beyond the device's limit that goes into the ambient colour.
constexpr float kFoldedShare = 0.33f;
constexpr unsigned int kShaderLightCount = 1;

// The shader light block every material receives.
ZKUVector4 lightVector[ZKRLightManager::kShaderRows];
} // namespace

ZKRLightManager::ZKRLightManager(IRALDevice& device, ZKUUniqueID& ids) : CallbackObject(ids), mDevice(device)
{
}

ZKRLightManager::~ZKRLightManager()
{
    removeAllLights();
    if (gR != nullptr)
    {
        gR->getGlobalCallbackManager().removeGlobalCallback(this);
    }
}

ZKUVector4 const* ZKRLightManager::getShaderLights()
{
    return lightVector;
}

void ZKRLightManager::registerAsCallback()
{
    // The order matters: onApply takes parameter 0 as the light block and parameter 1 as the
    // shadow colour. The check keeps a second registration from adding the names twice.
    if (getParamSemantics().empty())
    {
        addParamSemantic("LightRig");
        addParamSemantic("ShadowIntensity");
    }
    if (gR != nullptr)
    {
        gR->getGlobalCallbackManager().addGlobalCallback(this);
    }
}

void ZKRLightManager::onDeviceReset()
{
    for (unsigned int index = 0; index < mLights.getNumSlots(); ++index)
    {
        if (ZKRLight* const light = mLights.get(index))
        {
            // Only marks the light; checkLight writes it to the device when it is next activated.
            light->setDirty(true);
        }
    }
}

ZKRTypedLight<RALDirectionalLight>* ZKRLightManager::createDirectionalLight(ZKUVector3 const& direction)
{
    RALDirectionalLight* const device = mDevice.createDirectionalLight(direction);
    if (device == nullptr)
    {
        return nullptr;
    }
    auto* const light = new (kLightBucket) ZKRTypedLight<RALDirectionalLight>(device);
    if (light == nullptr)
    {
        // There is no wrapper to hold the device light, so it is released here.
        delete device;
        return nullptr;
    }
    addLight(light);
    return light;
}

void ZKRLightManager::addLight(ZKRLight* light)
{
    light->setIndex(static_cast<int>(mLights.save(light)));
    light->setDirty(true);
}

void ZKRLightManager::destroyLight(ZKRLight* light)
{
    if (light == nullptr)
    {
        return;
    }
    auto const index = static_cast<unsigned int>(light->getIndex());
    // Freed indices are reused, so the pointer comparison keeps a stale index from discarding
    // another light.
    if (mLights.isValidIndex(index) && mLights.get(index) == light)
    {
        mLights.discard(index, true);
    }
}

void ZKRLightManager::removeAllLights()
{
    for (unsigned int index = 0; index < mLights.getNumSlots(); ++index)
    {
        destroyLight(mLights.get(index));
    }
}

bool ZKRLightManager::checkLight(ZKRLight& light)
{
    if (light.isDirty())
    {
        updateLight(light);
    }
    return true;
}

void ZKRLightManager::updateLight(ZKRLight& light)
{
    light.getRALLight()->apply(static_cast<unsigned int>(light.getSlot()), mDevice);
    light.setDirty(false);
}

void ZKRLightManager::activateLight(ZKRLight& light)
{
    checkLight(light);
    light.setActive(true);
    // A light that is not enabled still counts as active, though its slot is switched off.
    mDevice.lightEnable(static_cast<unsigned int>(light.getSlot()), light.isEnabled());
}

void ZKRLightManager::deactivateLight(ZKRLight& light)
{
    // Lights folded into the ambient are not active and may hold slot -1 or an old one, so they
    // must not touch the device here.
    if (light.isActive())
    {
        mDevice.lightEnable(static_cast<unsigned int>(light.getSlot()), false);
        light.setActive(false);
    }
}

bool ZKRLightManager::pushLightContext(ZKRLightContext* context)
{
    if (mContexts.empty())
    {
        // Only a push onto an empty stack reads the device's ambient; with contexts below, it
        // would read a value this class had set.
        mDevice.getGlobalAmbient(mSavedAmbient);
    }
    else if (mContexts.back() != nullptr)
    {
        // Both contexts use slots from 0 up, so the old lights go off first; doing it later would
        // switch off the new ones.
        disableContext(*mContexts.back());
    }
    if (context != nullptr)
    {
        enableContext(*context);
    }
    mContexts.push_back(context);
    // Runs after enableContext, which computes the extra ambient, and after the push, so that
    // stackAmbient sees the new context.
    mDevice.setGlobalAmbient(stackAmbient());
    return true;
}

bool ZKRLightManager::popLightContext()
{
    if (!mContexts.empty())
    {
        if (mContexts.back() != nullptr)
        {
            disableContext(*mContexts.back());
        }
        mContexts.pop_back();
    }
    if (!mContexts.empty() && mContexts.back() != nullptr)
    {
        // The uncovered context is placed afresh, since the popped one used the same slots.
        enableContext(*mContexts.back());
    }
    mDevice.setGlobalAmbient(stackAmbient());
    return true;
}

// A null context has no ambient of its own: the one below it (or the saved one) stays.
ZKUColor ZKRLightManager::stackAmbient() const
{
    for (auto context = mContexts.rbegin(); context != mContexts.rend(); ++context)
    {
        if (*context != nullptr)
        {
            return (*context)->totalAmbient();
        }
    }
    return mSavedAmbient;
}

ZKRLightContext* ZKRLightManager::currentLightContext()
{
    return mContexts.empty() ? nullptr : mContexts.back();
}

// The mask is cleared first, then the first lights are written into slots 0 on and switched on
// there; slots belong to the enabled context, so a light is rewritten whenever it is placed.
bool ZKRLightManager::enableContext(ZKRLightContext& context)
{
    ZKRLightContext::DeviceLights const& lights = context.getDeviceLights();
    // With five lights, three are switched on and the last two are folded.
    std::size_t const switched = std::min<std::size_t>(lights.size(), mMaxLights);
    mDevice.clearActiveLights();
    for (std::size_t i = 0; i < switched; ++i)
    {
        lights[i]->setSlot(static_cast<int>(i));
        updateLight(*lights[i]);
        activateLight(*lights[i]);
    }
    ZKUColor extra(0.0f, 0.0f, 0.0f, 0.0f);
    for (std::size_t i = switched; i < lights.size(); ++i)
    {
        RALDirectionalLight const& device = *lights[i]->getRALLight();
        // A diffuse channel of 0.5 at intensity 2 adds 0.33 * 2 * 0.5 = 0.33; the light's
        // direction plays no part.
        float const share = kFoldedShare * device.getIntensity();
        extra.r += device.getDiffuse().r * share;
        extra.g += device.getDiffuse().g * share;
        extra.b += device.getDiffuse().b * share;
    }
    // Must precede setShaderLights, whose ambient row includes this colour through totalAmbient.
    context.setExtraAmbient(extra);
    setShaderLights(context);
    return true;
}

void ZKRLightManager::disableContext(ZKRLightContext& context)
{
    for (ZKRLightContext::DeviceLight* light : context.getDeviceLights())
    {
        deactivateLight(*light);
    }
}

void ZKRLightManager::setShaderLights(ZKRLightContext& context)
{
    using namespace ZKRLightRigOffsets;
    // Without lights, the block then holds nothing but the ambient row.
    std::fill(std::begin(lightVector), std::end(lightVector), ZKUVector4{0.0f, 0.0f, 0.0f, 0.0f});
    ZKRLightContext::DeviceLights const& lights = context.getDeviceLights();
    int const count = static_cast<int>(std::min<std::size_t>(lights.size(), kShaderLightCount));
    for (int i = 0; i < count; ++i)
    {
        activateLight(*lights[i]);
        unsigned int const row = static_cast<unsigned int>(i) * kLightOffset;
        ZKUVector3 const& direction = context.interpDirection(i);
        ZKUColor const& diffuse = context.interpDiffuse(i);
        ZKUColor const& specular = context.interpSpecular(i);
        float const intensity = context.interpIntensity(i);
        lightVector[kDirOffset + row] = {direction.x, direction.y, direction.z, 0.0f};
        // Colours go in already multiplied: a diffuse channel of 0.5 at intensity 2 is stored as
        // 1.0, with 2 in the last component.
        lightVector[kDiffuseOffset + row] = {diffuse.r * intensity, diffuse.g * intensity,
                                             diffuse.b * intensity, intensity};
        lightVector[kSpecularOffset + row] = {specular.r * intensity, specular.g * intensity,
                                              specular.b * intensity, intensity};
    }
    ZKUColor const ambient = context.totalAmbient();
    lightVector[kAmbientOffset] = {ambient.r, ambient.g, ambient.b, 1.0f};
}

void ZKRLightManager::onApply(ZKRMaterialCB::Context& context)
{
    if (context.parameters.size() > 0 && context.parameters[0].active)
    {
        context.material.setCallbackDataParam(context.parameters[0], lightVector);
    }
    if (context.parameters.size() > 1 && context.parameters[1].active)
    {
        ZKRLightContext const* const current = currentLightContext();
        // An empty stack or a null context on top gives black. Both branches refer to objects that
        // outlive this call, so the address passed below stays valid during it.
        ZKUColor const& shadow = current != nullptr ? current->getShadowIntensity() : ZKUColor::kBlack;
        context.material.setCallbackDataParam(context.parameters[1], &shadow);
    }
}

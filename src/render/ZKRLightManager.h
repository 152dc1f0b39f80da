#pragma once
#include "core/math/ZKUColor.h"
#include "core/math/ZKUVector4.h"
#include "core/message/ZKUManagedPtrsPool.h"
#include "render/IZKRLightManager.h"
#include "render/material/ZKRMaterialCB.h"

#include <vector>

class IRALDevice;
class ZKUUniqueID;

// The renderer's light manager. Enabling the context on top of the stack switches on at most three
// of its device lights, folds the rest into its ambient colour, sets the device's global ambient
// and fills the shader light block, which every material receives through the global callbacks
// "LightRig" and "ShadowIntensity".
//
// The switched lights take device slots 0-2 in the context's order, whatever their pool indices:
// each is written into its slot and switched on by it.
class ZKRLightManager : public IZKRLightManager, public ZKRMaterialCB::CallbackObject
{
public:
    static constexpr unsigned int kMaxLightsPerContext = 3;
    // Rows of the shader light block (see ZKRLightRigOffsets); it holds one light.
    static constexpr unsigned int kShaderRows = 4;

    ZKRLightManager(IRALDevice& device, ZKUUniqueID& ids);
    // Destroys every light, then leaves the global callbacks.
    ~ZKRLightManager() override;

    void init() override { registerAsCallback(); }
    void onDeviceLost() override {}
    void onDeviceReset() override;
    bool pushLightContext(ZKRLightContext* context) override;
    bool popLightContext() override;
    ZKRLightContext* currentLightContext() override;
    ZKRTypedLight<RALDirectionalLight>* createDirectionalLight(ZKUVector3 const& direction) override;
    void destroyLight(ZKRLight* light) override;
    // "LightRig" gets the light block, "ShadowIntensity" the current context's shadow colour.
    void onApply(ZKRMaterialCB::Context& context) override;

    // Into the most recently freed index, else a new one; the light is dirty.
    void addLight(ZKRLight* light);
    void activateLight(ZKRLight& light);
    void deactivateLight(ZKRLight& light);
    bool checkLight(ZKRLight& light);
    void updateLight(ZKRLight& light);
    void removeAllLights();
    void registerAsCallback();
    void setShaderLights(ZKRLightContext& context);
    bool enableContext(ZKRLightContext& context);
    void disableContext(ZKRLightContext& context);

    unsigned int getNumLights() const { return mLights.getCount(); }
    // The block the materials receive: kShaderRows rows.
    static ZKUVector4 const* getShaderLights();

private:
    // The total ambient of the nearest context from the top of the stack, else the saved one.
    ZKUColor stackAmbient() const;

    std::vector<ZKRLightContext*, ZKAllocator<ZKRLightContext*, eAllocBucket(43)>> mContexts;
    ZKUManagedPtrsPool<ZKRLight, eAllocBucket(43)> mLights{true};
    unsigned int mMaxLights = kMaxLightsPerContext;
    // The device's global ambient before the first context was pushed.
    ZKUColor mSavedAmbient{0.0f, 0.0f, 0.0f, 0.0f};
    IRALDevice& mDevice;
};

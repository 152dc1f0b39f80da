#pragma once
#include "ui/IZKGFxRendererCreator.h"
#include "ui/ZKGFxMaterial.h"

class IRALDevice;
class IZKUResourceManager;
class IZKWindow;

// The Flash layout factory's renderer step on the engine: the UI material (kept here, alive as long
// as the renderers it was given to) and the Flash renderer over the window, render device and
// resource manager, initialised; none when the UI material does not load.
class ZKGFxRendererCreator : public IZKGFxRendererCreator
{
public:
    ZKGFxRendererCreator(IZKWindow const& window, IRALDevice& device, IZKUResourceManager const& resources)
        : mWindow(window), mDevice(device), mResources(resources)
    {
    }
    GPtr<GRenderer> createRenderer() override;

private:
    IZKWindow const& mWindow;
    IRALDevice& mDevice;
    IZKUResourceManager const& mResources;
    ZKGFxMaterial mMaterial;
};

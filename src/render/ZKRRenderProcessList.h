#pragma once
#include "render/IZKRProcessList.h"

class IRALDevice;
class IZKErrorHandler;
class ZKRRenderList;

// Feeds a render list with the camera bound to it, and draws it on the device when processed.
class ZKRRenderProcessList : public IZKRProcessList
{
public:
    ZKRRenderProcessList(ZKRRenderList* list, IRALDevice& device, ZKRCamera const* camera,
                         IZKErrorHandler& errors);

    void Process() override;
    // Without a bound camera the entry is refused and reported: alpha geometry is ordered by it.
    void Add(ZKRProcessListEntry const& entry) override;
    bool IsEmpty() const override;
    void Reset() override;
    void BindCamera(ZKRCamera const* camera) override { mCamera = camera; }
    ZKRCamera const* GetCamera() const override { return mCamera; }
    // The list stays pointed at: its owner deletes this process list right after.
    void DeleteContainer() override;

private:
    ZKRCamera const* mCamera;
    ZKRRenderList* mList;
    IRALDevice& mDevice;
    IZKErrorHandler& mErrors;
};

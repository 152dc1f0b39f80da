/*
 * Joins a render list to a camera and a device: entries are added with the camera bound at that
 * moment, and Process draws them. Binding another camera affects later additions only.
 */
#include "render/ZKRRenderProcessList.h"

#include "core/math/IZKErrorHandler.h"
#include "render/ZKRRenderList.h"

ZKRRenderProcessList::ZKRRenderProcessList(ZKRRenderList* list, IRALDevice& device, ZKRCamera const* camera,
                                           IZKErrorHandler& errors)
    : mCamera(camera), mList(list), mDevice(device), mErrors(errors)
{
}

void ZKRRenderProcessList::Process()
{
    mList->render(mDevice);
}

void ZKRRenderProcessList::Add(ZKRProcessListEntry const& entry)
{
    if (mCamera == nullptr)
    {
        mErrors.report("Render process list: geometry added before a camera was bound; dropped.");
        return;
    }
    // The null is the source argument: entries that come this way name no source entry.
    mList->add(entry.geometry, entry.material, entry.transform, *mCamera, entry.position, entry.callbacks,
               nullptr);
}

bool ZKRRenderProcessList::IsEmpty() const
{
    return mList->isEmpty();
}

void ZKRRenderProcessList::Reset()
{
    // The bound camera is kept, so adding can go on without binding it again.
    mList->reset();
}

void ZKRRenderProcessList::DeleteContainer()
{
    // Nothing but destruction may follow, since the other calls go through mList.
    delete mList;
}

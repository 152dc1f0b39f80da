/*
 * Builds a renderer in two steps: raw storage for it comes first, then the console device, and
 * last the renderer is constructed in that storage with placement new. A failed storage allocation
 * returns null before a device is made.
 */
#include "render/ZKRRendererFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "render/ZKRRenderer.h"
#include "render/device/RALDeviceWii.h"

#include <new>

namespace
{
constexpr eAllocBucket kAllocBucketRendererFactory = static_cast<eAllocBucket>(41);
}

ZKRRenderer* ZKRRendererFactory::create(IZKUMessageHandler& handler, IZKUResourceManager&,
                                        ZKUUniqueID& guidGenerator, ZKUTimekeeper const& timekeeper)
{
    void* const memory = zkAllocateMemory(sizeof(ZKRRenderer), kAllocBucketRendererFactory);
    if (memory == nullptr)
    {
        return nullptr;
    }
    // Without a device the renderer's init fails and says so.
    IRALDevice* const device = new (kAllocBucketRendererFactory) RALDeviceWii(nullptr);
    return new (memory) ZKRRenderer(handler, device, guidGenerator, timekeeper);
}

#pragma once
#include "entity/render/IZKEntityRayPickerFactory.h"

class IZKViewRenderer;
class ZKRoundRobinScheduler;

// Makes cached pickers over the view renderer's models, each refreshed in its turn by the cache
// scheduler.
class ZKEntityRendererRayPickerFactory : public IZKEntityRayPickerFactory
{
public:
    ZKEntityRendererRayPickerFactory(ZKRoundRobinScheduler& scheduler, IZKViewRenderer& viewRenderer)
        : mScheduler(scheduler), mViewRenderer(viewRenderer)
    {
    }

    // The layer is not used: the pick is against the render model.
    ZKURefCountedPtr<IZKEntityRayPicker> createRayPicker(eZKCollisionLayer layer) const override;

private:
    ZKRoundRobinScheduler& mScheduler;
    IZKViewRenderer& mViewRenderer;
};

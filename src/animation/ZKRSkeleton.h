#pragma once
#include "core/memory/ZKAllocator.h"

#include <vector>

class ZKGAnimationController;

// An entity's skeleton: the animation controllers of its models, one per model. The first one's
// pose drives the entity's skinned meshes.
class ZKRSkeleton
{
public:
    using Controllers = std::vector<ZKGAnimationController*,
                                    ZKAllocator<ZKGAnimationController*, static_cast<eAllocBucket>(50)>>;

    virtual ~ZKRSkeleton() = default;

    Controllers& getAnimationControllers() { return mControllers; }
    Controllers const& getAnimationControllers() const { return mControllers; }
    // Null without controllers.
    ZKGAnimationController* getFirstController() const
    {
        return mControllers.empty() ? nullptr : mControllers.front();
    }

private:
    Controllers mControllers;
};

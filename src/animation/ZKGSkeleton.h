#pragma once
#include "animation/ZKGAnimationController.h"
#include "animation/ZKRSkeleton.h"

// The skeleton the engine's model components keep: it owns its animation controllers.
class ZKGSkeleton : public ZKRSkeleton
{
public:
    ZKGSkeleton() = default;
    ZKGSkeleton(ZKGSkeleton const&) = delete;
    ZKGSkeleton& operator=(ZKGSkeleton const&) = delete;
    ~ZKGSkeleton() override
    {
        for (ZKGAnimationController* controller : getAnimationControllers())
        {
            delete controller;
        }
    }
};

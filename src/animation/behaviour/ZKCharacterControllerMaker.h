#pragma once
#include "physics/havok/ZKHavokControllerFactory.h"

class IZKErrorHandler;

// Makes the physics controllers of skeleton entities for the entity physics data factory: the
// behaviour character controller for Behavior entities, the light-weight controller for
// LightWeight ones. A Behavior entity whose scene marks no proxy body gets none, with a report.
class ZKCharacterControllerMaker : public ZKHavokControllerFactory::ISkeletonControllerMaker
{
public:
    static constexpr eAllocBucket kAllocBucket = static_cast<eAllocBucket>(38);

    explicit ZKCharacterControllerMaker(IZKErrorHandler& errors) : mErrors(errors) {}

    ZKHavokEntityPhysicsData* createController(ZKHavokControllerFactory::SkeletonControllerArgs const& args) override;

private:
    IZKErrorHandler& mErrors;
};

/*
 * Declares a factory that keeps references to a resource manager and an id generator and uses them
 * for the controllers it creates.
 */
#pragma once
#include "entity/IZKControllerFactory.h"

class IZKUGUIDGenerator;
class IZKUResourceManager;

// Makes resource precachers from the description's "Resources"; never declines.
class ZKResourcePrecacherFactory final : public IZKControllerFactory
{
public:
    // Both arguments are kept by reference and must outlive the factory.
    ZKResourcePrecacherFactory(IZKUResourceManager const& resources, IZKUGUIDGenerator& guidGenerator)
        : mResources(resources), mGUIDGenerator(guidGenerator)
    {
    }

    IZKController* createController(IZKUMessageHandler& handler, ZKEntityHandle& entity,
                                    ZKURefCountedPtr<IZKPropertyMap> description) override;

private:
    IZKUResourceManager const& mResources;
    IZKUGUIDGenerator& mGUIDGenerator;
};

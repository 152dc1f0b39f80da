#pragma once
#include "entity/IZKControllerFactory.h"

class IRALDevice;
class IZKEntityRayPickerFactory;
class IZKErrorHandler;
class IZKUGUIDGenerator;
class IZKUResourceManager;
class IZKURandom;

// Makes the dirt controllers of animals that can get dirty; an animal without its dirt textures,
// "PctDirty" or "PctCleanThreshold" gets none, and errors hear why.
class QXDirtControllerFactory final : public IZKControllerFactory
{
public:
    struct Services
    {
        IRALDevice& device;
        IZKUGUIDGenerator& guids;
        IZKUResourceManager const& resources;
        IZKURandom const& random;
        IZKEntityRayPickerFactory const& pickers;
        IZKErrorHandler& errors;
    };

    explicit QXDirtControllerFactory(Services const& services) : mServices(services) {}

    // The description is not read.
    IZKController* createController(IZKUMessageHandler& handler, ZKEntityHandle& entity,
                                    ZKURefCountedPtr<IZKPropertyMap> description) override;

private:
    Services mServices;
};

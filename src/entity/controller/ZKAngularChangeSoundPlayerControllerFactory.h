#pragma once
#include "entity/IZKControllerFactory.h"

class IZKErrorHandler;
class IZKUGUIDGenerator;

// Makes controllers that play the entity's sound named under "EntitySoundDataKey" when its spin
// changes direction by more than "MinChange" allows. Declines, reporting it, a description
// without either key or an entity without a physics component.
class ZKAngularChangeSoundPlayerControllerFactory final : public IZKControllerFactory
{
public:
    ZKAngularChangeSoundPlayerControllerFactory(IZKUGUIDGenerator& guidGenerator, IZKErrorHandler& errors)
        : mGUIDGenerator(guidGenerator), mErrors(errors)
    {
    }

    IZKController* createController(IZKUMessageHandler& handler, ZKEntityHandle& entity,
                                    ZKURefCountedPtr<IZKPropertyMap> description) override;

private:
    IZKUGUIDGenerator& mGUIDGenerator;
    IZKErrorHandler& mErrors;
};

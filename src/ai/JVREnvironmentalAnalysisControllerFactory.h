#pragma once
#include "ai/IJVRAISubControllerFactory.h"

class IZKEntityMgr;
class IZKErrorHandler;
class IZKUTimekeeper;
class hkpWorld;

// Makes an animal's environmental analysis over the setting's physics world and entities.
class JVREnvironmentalAnalysisControllerFactory final : public IJVRAISubControllerFactory
{
public:
    JVREnvironmentalAnalysisControllerFactory(IZKUTimekeeper const& time, hkpWorld& world,
                                              IZKEntityMgr const& entities, IZKErrorHandler& errors)
        : mTime(time), mWorld(world), mEntities(entities), mErrors(errors)
    {
    }

    IZKUpdateable* createController(Args const& args) override;

private:
    IZKUTimekeeper const& mTime;
    hkpWorld& mWorld;
    IZKEntityMgr const& mEntities;
    IZKErrorHandler& mErrors;
};

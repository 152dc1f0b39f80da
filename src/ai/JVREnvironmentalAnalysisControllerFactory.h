/*
 * Declares the factory that pairs shared services with one animal's arguments on each call.
 */
#pragma once
#include "ai/IJVRAISubControllerFactory.h"

class IZKEntityMgr;
class IZKUTimekeeper;
class hkpWorld;

// Makes an animal's environmental analysis over the setting's physics world and entities.
class JVREnvironmentalAnalysisControllerFactory final : public IJVRAISubControllerFactory
{
public:
    JVREnvironmentalAnalysisControllerFactory(IZKUTimekeeper const& time, hkpWorld& world,
                                              IZKEntityMgr const& entities)
        : mTime(time), mWorld(world), mEntities(entities)
    {
    }

    IZKUpdateable* createController(Args const& args) override;

private:
    // Held by reference and passed on to each controller, so all three must outlive the factory
    // and the controllers it makes.
    IZKUTimekeeper const& mTime;
    hkpWorld& mWorld;
    IZKEntityMgr const& mEntities;
};

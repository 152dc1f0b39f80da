/*
 * Carries the message bus, GUID generator and timekeeper to the sound manager, so that create
 * needs just the resource manager. It holds references, so all three must outlive it.
 */
#pragma once
#include "sound/IZKSoundManagerFactory.h"

class IZKUGUIDGenerator;
class IZKUMessageHandler;
class IZKUTimekeeper;

// Makes the console's kit sound manager.
class ZKSoundManagerFactoryWii : public IZKSoundManagerFactory
{
public:
    ZKSoundManagerFactoryWii(IZKUMessageHandler& bus, IZKUGUIDGenerator& guids, IZKUTimekeeper const& timekeeper)
        : mBus(bus), mGUIDs(guids), mTimekeeper(timekeeper)
    {
    }
    IZKSoundManager* create(IZKUResourceManager& resourceManager) const override;

private:
    IZKUMessageHandler& mBus;
    IZKUGUIDGenerator& mGUIDs;
    IZKUTimekeeper const& mTimekeeper;
};

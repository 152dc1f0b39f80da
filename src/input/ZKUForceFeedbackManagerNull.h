/*
 * Fulfils the force feedback interfaces with empty bodies, so callers can request rumble without a
 * special case for its absence. The factory makes the manager, and the manager hands out the
 * address of its one device member whatever the player number.
 */
#pragma once
#include "core/memory/eAllocBucket.h"
#include "input/IZKUForceFeedbackDevice.h"
#include "input/IZKUForceFeedbackManager.h"
#include "input/IZKUForceFeedbackManagerFactory.h"

// Stands in where no rumble exists: every request is ignored.
class ZKUForceFeedbackDeviceNull : public IZKUForceFeedbackDevice
{
public:
    void sendForceFeedbackEvent(ZKIdentifier const&) override {}
    void setDeviceActive(bool) override {}
};

// One silent device answers for every player.
class ZKUForceFeedbackManagerNull : public IZKUForceFeedbackManager
{
public:
    static constexpr eAllocBucket kAllocBucket = static_cast<eAllocBucket>(65);

    // Allocates nothing: the device is part of the manager, so the pointer is valid only as long
    // as the manager and must not be deleted.
    IZKUForceFeedbackDevice* createForceFeedbackDeviceForPlayer(int) override { return &mDevice; }
    IZKUForceFeedbackDevice* getForceFeedbackDeviceForPlayer(int) override { return &mDevice; }
    void sendForceFeedbackEvent(ZKIdentifier const&, int) override {}

private:
    ZKUForceFeedbackDeviceNull mDevice;
};

// Makes the silent manager.
class ZKUForceFeedbackManagerNullFactory : public IZKUForceFeedbackManagerFactory
{
public:
    IZKUForceFeedbackManager* create(IZKUMessageHandler& bus, IZKUResourceManager& resources,
                                     IZKUGUIDGenerator& guids, ZKUTimekeeper const& time) const override;
};

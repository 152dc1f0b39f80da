/*
 * Lets a game run without sound through the usual factory interface; the GUID generator must
 * outlive the managers made.
 */
#pragma once
#include "sound/IZKSoundManagerFactory.h"

class IZKUGUIDGenerator;

// Makes the silent sound manager.
class ZKSoundManagerFactoryNull : public IZKSoundManagerFactory
{
public:
    explicit ZKSoundManagerFactoryNull(IZKUGUIDGenerator& guids) : mGUIDs(guids) {}
    IZKSoundManager* create(IZKUResourceManager& resourceManager) const override;

private:
    IZKUGUIDGenerator& mGUIDs;
};

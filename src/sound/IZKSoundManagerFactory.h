#pragma once

class IZKSoundManager;
class IZKUResourceManager;

// Makes the platform's sound manager: the kit's, or the silent one when the game runs without sound.
class IZKSoundManagerFactory
{
public:
    virtual ~IZKSoundManagerFactory() = default;
    // Owned by the caller.
    virtual IZKSoundManager* create(IZKUResourceManager& resourceManager) const = 0;
};

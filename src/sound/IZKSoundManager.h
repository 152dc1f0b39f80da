#pragma once

class ZKStringToken;

// The game's sound engine, as the services that play sounds see it.
class IZKSoundManager
{
public:
    virtual ~IZKSoundManager() = default;
    // Plays the named event without a position.
    virtual void play2DSound(ZKStringToken const& name, bool looping) = 0;
};

#pragma once

class hkpWorld;

// Told at the end of each step, before objects removed during it leave the world.
class hkpWorldPostSimulationListener
{
public:
    virtual ~hkpWorldPostSimulationListener() = default;
    virtual void postSimulationCallback(hkpWorld* world) = 0;
};

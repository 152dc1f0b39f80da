#pragma once

class hkpWorld;

// Registers the world's collision agents. The simulation registers its own for every pair of
// shape kinds, so there is nothing left to do; kept for the callers that ask.
class hkpAgentRegisterUtil
{
public:
    static void registerAllAgents(hkpWorld*) {}
};

#pragma once

// The particle simulators' tables shared by all of them, made with the renderer and gone with it.
// The tables arrive with the particle system; until then there is nothing to make.
class ZKRParticleSimulator
{
public:
    static void setupStaticData() {}
    static void teardownStaticData() {}
};

#pragma once
class ZKUVector3;

// One editable parameter of an emitter: its label and where its live value sits inside the
// emitter. "ratetospawn", "minspeed" and "maxspeed" are floats, "initpos" and "velocity base"
// vectors; writing through a copy of the record changes the emitter.
struct ZKRParticleParameter
{
    char const* mLabel = "";
    float* mpFloat = nullptr;
    ZKUVector3* mpVector = nullptr;
};

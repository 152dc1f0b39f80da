#pragma once
// Console audio interface on Linux: only its initialisation, recorded for tests; the sound kit's
// stand-in mixes on the host.
#include "console/Types.h"

// The stack argument is ignored (null takes the library's own).
void AIInit(u8* stack);
// Times AIInit was called since the process started or the last reset.
u32 AIStandInInitCount();
void AIStandInReset();

#pragma once
// The HOME menu's synthesizer library on Linux: its initialisation, counted.
#include "console/Types.h"

void SYNInit();
u32 SYNStandInInitCount();

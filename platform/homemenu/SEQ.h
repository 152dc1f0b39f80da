#pragma once
// The HOME menu's sequencer library on Linux: its initialisation, counted.
#include "console/Types.h"

void SEQInit();
u32 SEQStandInInitCount();

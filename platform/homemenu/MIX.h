#pragma once
// The HOME menu's mixer library on Linux: its initialisation, counted.
#include "console/Types.h"

void MIXInit();
u32 MIXStandInInitCount();

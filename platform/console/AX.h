#pragma once
// Console voice mixer on Linux: only its initialisation, recorded for tests.
#include "console/Types.h"

void AXInit();
// Times AXInit was called since the process started or the last reset.
u32 AXStandInInitCount();
void AXStandInReset();

#pragma once
// Console video interface on Linux. Nothing is shown here; the black-out state is kept so that
// callers can be observed.
#include "console/Types.h"

void VIInit();
void VISetBlack(BOOL black);
void VIFlush();
void VIWaitForRetrace();

// Stand-in queries.
bool VIStandInIsBlack();
u32 VIStandInRetraceCount();

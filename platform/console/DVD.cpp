#include "console/DVD.h"

#include "console/StandInTrace.h"

void DVDInit()
{
    OSStandInTrace("DVDInit");
}

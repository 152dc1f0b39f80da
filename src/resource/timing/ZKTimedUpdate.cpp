/*
 * Passes the question and the reset to the owned comparison, which holds the timing state.
 */
#include "resource/timing/ZKTimedUpdate.h"

#include "logic/rules/IZKComparison.h"

ZKTimedUpdate::~ZKTimedUpdate()
{
    delete mpComparison;
}

bool ZKTimedUpdate::isDue()
{
    return mpComparison->compare();
}

void ZKTimedUpdate::reset()
{
    mpComparison->reset();
}

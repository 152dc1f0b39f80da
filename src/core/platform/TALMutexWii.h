/*
 * Wraps one OS mutex, set up at construction, behind the abstract lock interface.
 */
#pragma once
#include "core/platform/TALMutex.h"

#include "console/OS.h"

class TALMutexWii : public TALMutex
{
public:
    TALMutexWii() { OSInitMutex(&mMutex); }
    bool acquire(unsigned long) override
    {
        OSLockMutex(&mMutex);
        return true;
    }
    /* Each acquire needs its own release, by the thread that holds the mutex. */
    void release() override { OSUnlockMutex(&mMutex); }

private:
    OSMutex mMutex;
};

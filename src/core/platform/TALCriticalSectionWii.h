#pragma once
#include "core/platform/TALCriticalSection.h"

#include "console/OS.h"

class TALCriticalSectionWii final : public TALCriticalSection
{
public:
    TALCriticalSectionWii() { OSInitMutex(&mMutex); }
    void enterCriticalSection() override { OSLockMutex(&mMutex); }
    void leaveCriticalSection() override { OSUnlockMutex(&mMutex); }

private:
    OSMutex mMutex;
};

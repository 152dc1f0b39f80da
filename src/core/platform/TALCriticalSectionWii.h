#pragma once
#include "core/platform/TALCriticalSection.h"

#include "console/OS.h"

class TALCriticalSectionWii final : public TALCriticalSection
{
public:
    TALCriticalSectionWii() { OSInitMutex(&mMutex); }
    void enterCriticalSection() override { OSLockMutex(&mMutex); }
    void leaveCriticalSection() override { OSUnlockMutex(&mMutex); }
    // Enters only where that needs no call: the first entry of the thread that made the section,
    // with no other thread at it. False, nothing changed, otherwise.
    bool tryEnterWithoutCall() { return OSStandInTryLockMutexFavoured(&mMutex); }
    // Leaves what tryEnterWithoutCall entered, knowing the thread that did.
    void leaveAfterTryEnter() { OSStandInUnlockMutexFavoured(&mMutex); }

private:
    OSMutex mMutex;
};

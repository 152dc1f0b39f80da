/*
 * Tells threads apart by the OS thread pointer captured at construction and defines the shared
 * pointer to the main thread's id.
 */
#include "core/platform/TALThreadId.h"

#include "core/platform/TALThreadIdWii.h"

#include "console/OS.h"

TALThreadId* TALThreadId::spMainThreadId = nullptr;

TALThreadIdWii::TALThreadIdWii() : mpThread(OSGetCurrentThread()) {}

bool TALThreadIdWii::operator==(TALThreadId const& other) const
{
    // An id of another kind casts to null and compares unequal.
    auto const* wii = dynamic_cast<TALThreadIdWii const*>(&other);
    return wii != nullptr && wii->mpThread == mpThread;
}

TALThreadId& TALThreadIdWii::operator=(TALThreadId const& other)
{
    // An id of another kind leaves this one unchanged.
    if (auto const* wii = dynamic_cast<TALThreadIdWii const*>(&other))
    {
        mpThread = wii->mpThread;
    }
    return *this;
}

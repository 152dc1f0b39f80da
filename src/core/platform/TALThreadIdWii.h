#pragma once
#include "core/platform/TALThreadId.h"

struct OSThread;

// The thread that was current at construction.
class TALThreadIdWii : public TALThreadId
{
public:
    TALThreadIdWii();
    TALThreadIdWii(TALThreadIdWii const&) = default;
    TALThreadIdWii& operator=(TALThreadIdWii const& other)
    {
        mpThread = other.mpThread;
        return *this;
    }
    bool operator==(TALThreadId const& other) const override;
    // Two ids of this kind compare without going through the base (and without an ambiguous
    // reversed candidate).
    bool operator==(TALThreadIdWii const& other) const { return mpThread == other.mpThread; }
    TALThreadId& operator=(TALThreadId const& other) override;

private:
    OSThread* mpThread;
};

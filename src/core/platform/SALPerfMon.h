#pragma once

// The performance counters the program declares; static objects register theirs at start-up.
class SALPerfMon
{
public:
    static constexpr int kMaxPerfCounters = 64;

    struct PerfCounterDef
    {
        char const* name;
        char const* description;
        int volatile** binding; // where the counter's storage pointer is written
        int type;
    };

    // False, and nothing changes, when kMaxPerfCounters are registered already.
    static bool registerPerfCounter(char const* name, char const* description, int volatile** binding,
                                    int type);
    static int getNumPerfCounters();
    static PerfCounterDef const& getPerfCounterDef(int index);

private:
    static PerfCounterDef sDefs[kMaxPerfCounters];
    static int sNumDefs;
};

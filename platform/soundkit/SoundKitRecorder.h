#pragma once
// The stand-in's record of the kit calls that have no sound of their own here (memory pools,
// plug-ins, listener pipelines, the music and motion engines), one line per call, in order, so
// tests can check what the game asked; each line also goes to the sound trace (ZK_TRACE_SOUNDS).
// The record is a test aid of the stand-in, so it lives in host memory, not in the console's heaps.
#include <string>
#include <vector>

class SoundKitRecorder
{
public:
    static void record(std::string const& call);
    // A copy of the record, one string a call, in the caller's memory.
    static std::vector<std::string> calls();
    static void clear();
};

#pragma once
// The stand-in's record of the kit calls that have no sound of their own here (memory pools,
// plug-ins, listener pipelines, the music and motion engines), one line per call, in order, so
// tests can check what the game asked; each line also goes to the sound trace (ZK_TRACE_SOUNDS).
#include <string>
#include <vector>

class SoundKitRecorder
{
public:
    static void record(std::string const& call);
    static std::vector<std::string> const& calls();
    static void clear();
};

#include "soundkit/SoundKitRecorder.h"

#include "console/OS.h"

#include <cstdlib>

namespace
{
std::vector<std::string>& soundKitRecorderCalls()
{
    static std::vector<std::string> calls;
    return calls;
}
} // namespace

void SoundKitRecorder::record(std::string const& call)
{
    // The record serves tests of a run's calls; a long game must not grow it without end, so past
    // its limit the older half goes.
    constexpr std::size_t kMaxCalls = 65536;
    std::vector<std::string>& calls = soundKitRecorderCalls();
    if (calls.size() == kMaxCalls)
        calls.erase(calls.begin(), calls.begin() + kMaxCalls / 2);
    calls.push_back(call);
    static bool const sTrace = std::getenv("ZK_TRACE_SOUNDS") != nullptr;
    if (sTrace)
        OSReport("Sound %s\n", call.c_str());
}

std::vector<std::string> const& SoundKitRecorder::calls()
{
    return soundKitRecorderCalls();
}

void SoundKitRecorder::clear()
{
    soundKitRecorderCalls().clear();
}

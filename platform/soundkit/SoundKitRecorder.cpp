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
    soundKitRecorderCalls().push_back(call);
    if (std::getenv("ZK_TRACE_SOUNDS") != nullptr)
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

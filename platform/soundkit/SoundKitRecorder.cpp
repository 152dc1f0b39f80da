#include "soundkit/SoundKitRecorder.h"

#include "console/OS.h"
#include "console/StandInHostAllocator.h"

#include <cstdlib>

namespace
{
struct RecordHostPolicy
{
    static void taken() {}
    [[noreturn]] static void refused()
    {
        OSFatal("The sound kit stand-in's call record could not grow.");
        std::abort(); // only a test's exit handler comes back here
    }
};

template <typename T> using RecordVector = std::vector<T, StandInHostAllocator<T, RecordHostPolicy>>;

// The calls' text end to end, and where each call's text ends.
struct CallRecord
{
    RecordVector<char> text;
    RecordVector<std::size_t> ends;

    // Drops the first `count` calls.
    void dropFirst(std::size_t count)
    {
        std::size_t const cut = ends[count - 1];
        text.erase(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(cut));
        ends.erase(ends.begin(), ends.begin() + static_cast<std::ptrdiff_t>(count));
        for (std::size_t& end : ends)
        {
            end -= cut;
        }
    }
};

CallRecord& callRecord()
{
    static CallRecord record;
    return record;
}
} // namespace

void SoundKitRecorder::record(std::string const& call)
{
    // The record serves tests of a run's calls; a long game must not grow it without end, so past
    // its limit the older half goes.
    constexpr std::size_t kMaxCalls = 65536;
    CallRecord& record = callRecord();
    if (record.ends.size() == kMaxCalls)
    {
        record.dropFirst(kMaxCalls / 2);
    }
    record.text.insert(record.text.end(), call.begin(), call.end());
    record.ends.push_back(record.text.size());
    static bool const sTrace = std::getenv("ZK_TRACE_SOUNDS") != nullptr;
    if (sTrace)
        OSReport("Sound %s\n", call.c_str());
}

std::vector<std::string> SoundKitRecorder::calls()
{
    CallRecord const& record = callRecord();
    std::vector<std::string> calls;
    calls.reserve(record.ends.size());
    std::size_t begin = 0;
    for (std::size_t const end : record.ends)
    {
        calls.emplace_back(record.text.data() + begin, end - begin);
        begin = end;
    }
    return calls;
}

void SoundKitRecorder::clear()
{
    callRecord().text.clear();
    callRecord().ends.clear();
}

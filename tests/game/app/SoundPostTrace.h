#pragma once
// The sound kit's trace, on before the program's sound starts and caught from its report lines:
// the names of the events the program posts, in order.
#include "console/OS.h"

#include <cstdlib>
#include <string>
#include <vector>

class SoundPostTrace
{
public:
    SoundPostTrace()
    {
        setenv("ZK_TRACE_SOUNDS", "1", 1);
        mPrevious = OSStandInSetReportHandler([](char const* text) { reports().emplace_back(text); });
    }
    ~SoundPostTrace()
    {
        OSStandInSetReportHandler(mPrevious);
        unsetenv("ZK_TRACE_SOUNDS");
        reports().clear();
    }
    SoundPostTrace(SoundPostTrace const&) = delete;
    SoundPostTrace& operator=(SoundPostTrace const&) = delete;

    // The names of the events posted since the last call, in order.
    static std::vector<std::string> posts()
    {
        std::vector<std::string> names;
        for (std::string const& line : reports())
        {
            if (line.starts_with("Sound post "))
            {
                std::string const rest = line.substr(11);
                names.push_back(rest.substr(0, rest.find(' ')));
            }
        }
        reports().clear();
        return names;
    }

private:
    static std::vector<std::string>& reports()
    {
        static std::vector<std::string> lines;
        return lines;
    }

    OSStandInReportHandler mPrevious = nullptr;
};

#pragma once
#include "core/string/ZKString.h"

#include <string>

// Times a bank load for the bank manager's load-time report.
class ZKSoundTimer
{
public:
    static constexpr unsigned int kLineCapacity = 1024;

    // The start time is taken now only when startNow.
    void start(ZKString const& label, bool startNow);
    // The report line, "<label> [MS = n] [SECONDS = s]", cut at the line's capacity.
    std::string stop();

private:
    ZKString mLabel;
    unsigned int mStartTime = 0;
};

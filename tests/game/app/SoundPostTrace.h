#pragma once
// The sound kit's trace, on before the program's sound starts and caught from its report lines:
// the names of the events the program posts and the global states it sets, in order.
#include "console/OS.h"

#include <cstdlib>
#include <map>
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
    static std::vector<std::string> posts() { return take("Sound post "); }
    // How often the event played on each game object since the last call; those lines are forgotten.
    static std::map<unsigned long, int> playsByObject(std::string const& event)
    {
        std::string const prefix = "Sound post " + event + " object ";
        std::map<unsigned long, int> plays;
        std::erase_if(reports(),
                      [&](std::string const& line)
                      {
                          if (!line.starts_with(prefix) || line.find(" playing ") == std::string::npos)
                              return false;
                          ++plays[std::stoul(line.substr(prefix.size()))];
                          return true;
                      });
        return plays;
    }
    // The global states set since the last call ("group=state"), in order.
    static std::vector<std::string> states() { return take("Sound state "); }

private:
    // The first word after prefix of each traced line with it; those lines are forgotten.
    static std::vector<std::string> take(std::string const& prefix)
    {
        std::vector<std::string> words;
        std::erase_if(reports(),
                      [&](std::string const& line)
                      {
                          if (!line.starts_with(prefix))
                              return false;
                          std::string const rest = line.substr(prefix.size());
                          words.push_back(rest.substr(0, rest.find_first_of(" \n")));
                          return true;
                      });
        return words;
    }
    static std::vector<std::string>& reports()
    {
        static std::vector<std::string> lines;
        return lines;
    }

    OSStandInReportHandler mPrevious = nullptr;
};

#pragma once
#include "resource/IZKFullscreenErrorDisplayer.h"

#include "console/DVD.h"

#include <mutex>
#include <string>
#include <vector>

// Records every call as a line of text ("store", "restore", "show:<line>|<line>", "clear"). From
// the given number of shown messages on, each one puts the drive back to idle, as a player fixing
// the disc would. Calls may come from any thread.
class RecordingErrorDisplayer : public IZKFullscreenErrorDisplayer
{
public:
    explicit RecordingErrorDisplayer(int showsUntilFixed = 1) : mShowsUntilFixed(showsUntilFixed) {}

    void displayError(char const* const* lines) override
    {
        std::lock_guard lock(mMutex);
        if (lines == nullptr)
        {
            mCalls.push_back("clear");
            return;
        }
        std::string call = "show:";
        for (char const* const* line = lines; *line != nullptr; ++line)
        {
            call += (line == lines ? "" : "|") + std::string(*line);
        }
        mCalls.push_back(call);
        if (--mShowsUntilFixed <= 0)
        {
            DVDStandInSetDriveStatus(kDVDStateIdle);
        }
    }
    void storeResetBlack() override
    {
        std::lock_guard lock(mMutex);
        mCalls.push_back("store");
    }
    void restoreBlack() override
    {
        std::lock_guard lock(mMutex);
        mCalls.push_back("restore");
    }

    std::vector<std::string> calls() const
    {
        std::lock_guard lock(mMutex);
        return mCalls;
    }

private:
    mutable std::mutex mMutex;
    std::vector<std::string> mCalls;
    int mShowsUntilFixed;
};

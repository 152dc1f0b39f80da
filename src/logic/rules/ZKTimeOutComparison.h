#pragma once
#include "logic/rules/IZKComparison.h"

class ZKUTimekeeper;

// True once more than the timeout has passed since it was built or last reset, until the reset.
class ZKTimeOutComparison final : public IZKComparison
{
public:
    ZKTimeOutComparison(ZKUTimekeeper const& timekeeper, unsigned int timeoutMs);

    bool compare() override;
    void reset() override;

private:
    ZKUTimekeeper const& mTimekeeper;
    unsigned int mStartTime;
    unsigned int mTimeout;
};

#pragma once
#include "logic/IZKPropertyMapPredicate.h"

class ZKUTimekeeper;

// Accepts a slot once its "MinBuildDelay" (default 500 ms) has passed since its "LastBuildTime",
// on the simulation clock.
class QXBuildDelayPredicate final : public IZKPropertyMapPredicate
{
public:
    static constexpr unsigned int kDefaultMinBuildDelay = 500;

    explicit QXBuildDelayPredicate(ZKUTimekeeper const& time) : mTime(time) {}

    bool check(IZKPropertyMap& slot) override;

private:
    ZKUTimekeeper const& mTime;
};

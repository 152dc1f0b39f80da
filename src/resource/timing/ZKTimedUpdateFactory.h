#pragma once

class IZKComparison;
class IZKPropertyMap;
class ZKTimedUpdate;
class ZKUTimekeeper;

// Makes the timed updates of periodic controllers: due after a fixed time, or after random times.
// Each result is the caller's; null when memory runs out.
class ZKTimedUpdateFactory
{
public:
    explicit ZKTimedUpdateFactory(ZKUTimekeeper const& timekeeper) : mTimekeeper(timekeeper) {}

    // Due once more than ms milliseconds of game time have passed since it was made or last reset.
    ZKTimedUpdate* createConstant(unsigned int ms) const;
    // The description's "TimeInMs" (0 when absent).
    ZKTimedUpdate* createConstant(IZKPropertyMap const& description) const;
    // Due each time a countdown runs out, re-armed with a random length between the description's
    // "MinimumBlockingTime" and "MaximumBlockingTime" seconds (0 when absent). The bounds are read
    // from the description at every draw; once it is destroyed the update is never due again.
    ZKTimedUpdate* createRandom(IZKPropertyMap& description) const;

private:
    static ZKTimedUpdate* wrap(IZKComparison* comparison);

    ZKUTimekeeper const& mTimekeeper;
};

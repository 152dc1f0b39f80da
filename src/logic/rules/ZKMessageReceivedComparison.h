#pragma once
#include "core/message/ZKUListener.h"
#include "logic/rules/IZKComparison.h"

class ZKEntityHandle;
class ZKUTimekeeper;

// Whether a message of the type arrived since the last check: each arrival passes one check at
// most, and a timed comparison lets it pass only within 500 ms of its arrival.
class ZKMessageReceivedComparison final : public IZKComparison, public ZKUListener
{
public:
    static constexpr int kPriority = 10;
    static constexpr unsigned int kTimedWindowMs = 500;

    // Listens from construction to destruction.
    ZKMessageReceivedComparison(unsigned int type, IZKUMessageHandler& bus, ZKUTimekeeper const& timekeeper,
                                ZKEntityHandle const& entity, bool targeted, bool timed);

    bool compare() override;
    void reset() override { mReceived = false; }
    void processMessage(ZKUMessage const& message) override;

private:
    ZKUTimekeeper const& mTimekeeper;
    bool mTimed;
    unsigned int mType;
    bool mReceived = false;
    unsigned int mTimeReceived = 0;
};

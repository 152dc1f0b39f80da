/*
 * Holds the arrival of a message until the next check: processMessage sets a flag, and compare
 * reads and clears it.
 */
#include "logic/rules/ZKMessageReceivedComparison.h"

#include "core/math/ZKUTimekeeper.h"
#include "core/message/ZKUMessage.h"
#include "logic/rules/ZKMessageSubscription.h"

ZKMessageReceivedComparison::ZKMessageReceivedComparison(unsigned int type, IZKUMessageHandler& bus,
                                                         ZKUTimekeeper const& timekeeper,
                                                         ZKEntityHandle const& entity, bool targeted,
                                                         bool timed)
    : ZKUListener(kPriority, bus), mTimekeeper(timekeeper), mTimed(timed), mType(type)
{
    ZKMessageSubscription::subscribe(bus, type, entity, targeted, this);
}

bool ZKMessageReceivedComparison::compare()
{
    // The window excludes its end: a message that arrived at 1000 passes a timed check at 1499 but
    // not at 1500.
    bool const result = mReceived && !(mTimed && mTimekeeper.getGameTime() - mTimeReceived >= kTimedWindowMs);
    // Cleared even when the window has run out, so a late message is not kept for another check.
    mReceived = false;
    return result;
}

void ZKMessageReceivedComparison::processMessage(ZKUMessage const& message)
{
    if (message.getTypeId() != mType)
    {
        return;
    }
    // Several arrivals between two checks count as one, and the latest of them restarts the
    // window.
    mReceived = true;
    if (mTimed)
    {
        mTimeReceived = mTimekeeper.getGameTime();
    }
}

#pragma once
#include "core/math/ZKEntityHandle.h"
#include "core/math/ZKURefCountedPtr.h"
#include "core/message/ZKUListener.h"
#include "logic/rules/IZKComparison.h"

class IZKPropertyMapOperator;
class IZKUTimekeeper;

// Counts the time an entity spends between a start and a stop message about it, and once that
// reaches the time-out runs the entity's "OnTimeoutOperator" on it, once per reset. A message of
// the reset type to the entity starts the count again. A time-out of 0 or less never runs out.
class QXEntityMessageResettableTimeoutComparison : public IZKComparison, public ZKUListener
{
public:
    // The types are message type ids; 0 subscribes to nothing.
    QXEntityMessageResettableTimeoutComparison(IZKUMessageHandler& bus, IZKUTimekeeper const& timekeeper,
                                               float timeoutSeconds, ZKEntityHandle const& entity,
                                               unsigned int resetType, unsigned int startType, unsigned int stopType);

    // True while the time-out has not been reached.
    bool compare() override;
    void reset() override;
    void processMessage(ZKUMessage const& message) override;
    void handleTimeoutHappened();

private:
    // Whether a start or stop message is about this entity.
    bool isAboutEntity(ZKUMessage const& message) const;

    ZKEntityHandle mEntity;
    ZKURefCountedPtr<IZKPropertyMapOperator> mOnTimeout;
    IZKUTimekeeper const& mTimekeeper;
    unsigned int mResetType;
    unsigned int mStartType;
    unsigned int mStopType;
    float mTimeout;
    float mElapsed = 0.0f;
    bool mRunning = false;
    bool mFired = false;
};

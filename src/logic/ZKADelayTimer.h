#pragma once
#include "core/memory/ZKAllocator.h"
#include "core/message/IZKUpdateable.h"

#include <vector>

class IZKADelayCallback;
class ZKUTimekeeper;

// Calls callbacks back once after their delays, from its per-frame update. Its clock is the
// timekeeper's time in milliseconds since the timer was made, so that it starts at 0 whatever the
// system clock reads and runs for 49 days before it wraps. A callback is registered at most once; owned
// callbacks are deleted when they leave the timer (fired, removed, or with the timer).
class ZKADelayTimer : public IZKUpdateable
{
public:
    static constexpr eAllocBucket kAllocBucketCallbacks = kAllocBucketGeneral;

    struct Record
    {
        unsigned int due;
        IZKADelayCallback* callback;
        bool owned;
        // Tells a record from a later one of the same callback address.
        unsigned int serial;
    };
    using Records = std::vector<Record, ZKAllocator<Record, kAllocBucketCallbacks>>;

    explicit ZKADelayTimer(ZKUTimekeeper const& timekeeper);
    ZKADelayTimer(ZKADelayTimer const&) = delete;
    ZKADelayTimer& operator=(ZKADelayTimer const&) = delete;
    // Deletes the owned callbacks still waiting.
    ~ZKADelayTimer() override;

    // Due after delay milliseconds from now, or at the clock's last millisecond for a longer delay. A
    // callback already waiting keeps its due time and flag.
    void addCallback(IZKADelayCallback* callback, unsigned int delay, bool owned);
    // Nothing when the callback is not waiting.
    void removeCallback(IZKADelayCallback const* callback);
    void removeAllCallbacks();
    // The callback's record, or the end of the records.
    Records::const_iterator findCallback(IZKADelayCallback const* callback) const;
    Records const& getCallbacks() const { return mRecords; }

    // Calls, in registration order, every callback due before now, then removes it. Callbacks added
    // meanwhile wait for a later update; one removed by an earlier callback is not called.
    void update() override;

private:
    struct Due
    {
        IZKADelayCallback* callback;
        unsigned int serial;
    };
    using DueList = std::vector<Due, ZKAllocator<Due, kAllocBucketCallbacks>>;

    void removeRecord(Records::const_iterator record);
    unsigned int now() const;

    ZKUTimekeeper const& mTimekeeper;
    unsigned int mOrigin;
    Records mRecords;
    // Kept between updates, so that a frame with due callbacks allocates only the first time.
    DueList mDue;
    unsigned int mNextSerial = 0;
};

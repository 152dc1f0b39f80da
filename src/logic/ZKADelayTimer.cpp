#include "logic/ZKADelayTimer.h"

#include "core/math/ZKUTimekeeper.h"
#include "logic/IZKADelayCallback.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace
{
// Callbacks waiting at once in a busy game, with room to spare.
constexpr std::size_t kReservedCallbacks = 32;
} // namespace

ZKADelayTimer::ZKADelayTimer(ZKUTimekeeper const& timekeeper)
    : mTimekeeper(timekeeper), mOrigin(timekeeper.getGameTime())
{
    // Room for the waiting callbacks of a busy frame, so that the first delayed messages of a game
    // (sent long after start-up) take no memory for the lists.
    mRecords.reserve(kReservedCallbacks);
    mDue.reserve(kReservedCallbacks);
}

ZKADelayTimer::~ZKADelayTimer()
{
    removeAllCallbacks();
}

void ZKADelayTimer::addCallback(IZKADelayCallback* callback, unsigned int delay, bool owned)
{
    if (callback == nullptr || findCallback(callback) != mRecords.end())
    {
        return;
    }
    unsigned int const start = now();
    unsigned int const due = start + std::min(delay, std::numeric_limits<unsigned int>::max() - start);
    mRecords.push_back(Record{due, callback, owned, mNextSerial++});
}

void ZKADelayTimer::removeCallback(IZKADelayCallback const* callback)
{
    auto const record = findCallback(callback);
    if (record != mRecords.end())
    {
        removeRecord(record);
    }
}

void ZKADelayTimer::removeAllCallbacks()
{
    // Emptied first: a callback's destructor may call back into the timer.
    Records const records = std::exchange(mRecords, Records());
    for (Record const& record : records)
    {
        if (record.owned)
        {
            delete record.callback;
        }
    }
}

ZKADelayTimer::Records::const_iterator ZKADelayTimer::findCallback(IZKADelayCallback const* callback) const
{
    return std::find_if(mRecords.begin(), mRecords.end(),
                        [callback](Record const& record) { return record.callback == callback; });
}

void ZKADelayTimer::removeRecord(Records::const_iterator record)
{
    Record const removed = *record;
    mRecords.erase(record);
    if (removed.owned)
    {
        delete removed.callback;
    }
}

unsigned int ZKADelayTimer::now() const
{
    return mTimekeeper.getGameTime() - mOrigin;
}

void ZKADelayTimer::update()
{
    unsigned int const current = now();
    // Taken out for the update, so that an update started by a callback has a list of its own.
    DueList due = std::exchange(mDue, DueList());
    due.clear();
    for (Record const& record : mRecords)
    {
        if (record.due < current)
        {
            due.push_back(Due{record.callback, record.serial});
        }
    }
    for (Due const& entry : due)
    {
        auto const waiting = [&entry](Record const& record) { return record.serial == entry.serial; };
        if (std::find_if(mRecords.begin(), mRecords.end(), waiting) == mRecords.end())
        {
            continue;
        }
        entry.callback->handleDelayCallback(current);
        auto const record = std::find_if(mRecords.begin(), mRecords.end(), waiting);
        if (record != mRecords.end())
        {
            removeRecord(record);
        }
    }
    mDue = std::move(due);
}

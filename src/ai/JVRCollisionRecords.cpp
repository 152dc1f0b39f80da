/*
 * Holds the records in a small unsorted vector searched by GUID. A false answer from
 * hadRecentCollision stores nothing, so a new collision has to be entered through recordCollision
 * to be suppressed next time.
 */
#include "ai/JVRCollisionRecords.h"

JVRCollisionRecords::JVRCollisionRecords()
{
    mRecords.reserve(16);
}

JVRCollisionRecords::Record* JVRCollisionRecords::find(unsigned int guid)
{
    for (Record& record : mRecords)
    {
        if (record.entity.getGUID() == guid)
        {
            return &record;
        }
    }
    return nullptr;
}

bool JVRCollisionRecords::hadRecentCollision(ZKEntityHandle const& entity, float now)
{
    Record* const record = find(entity.getGUID());
    // With a record at 10.0, a hit at 11.5 is suppressed and moves the time to 11.5, so one at
    // 13.0 is suppressed too; a gap of exactly 2.0 is not.
    if (record == nullptr || now - record->time >= kSuppressionWindow)
    {
        return false;
    }
    record->time = now;
    return true;
}

void JVRCollisionRecords::recordCollision(ZKEntityHandle const& entity, float now)
{
    if (Record* const record = find(entity.getGUID()))
    {
        record->time = now;
        return;
    }
    mRecords.push_back({entity, now});
}

void JVRCollisionRecords::removeDeadEntries(float now)
{
    if (now - mLastPurge <= kPurgeInterval)
    {
        return;
    }
    mLastPurge = now;
    for (std::size_t i = 0; i < mRecords.size();)
    {
        if (mRecords[i].entity.isValid())
        {
            ++i;
            continue;
        }
        // The last record fills the gap, and i stays put so that the moved record is tested as
        // well.
        mRecords[i] = mRecords.back();
        mRecords.pop_back();
    }
}

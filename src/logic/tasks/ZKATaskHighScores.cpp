/*
 * Holds high-score tables by task id and has the factory make a missing one when it is asked for.
 * Loading drops the old tables, then gets each saved one through getScoreTable, so a table is
 * built from the task's present score data before its saved content is read. Saving writes one map
 * per table, with the task id beside the table's own properties. A pointer from getScoreTable is
 * good only until the next load, which deletes the tables.
 */
#include "logic/tasks/ZKATaskHighScores.h"

#include "core/math/IZKErrorHandler.h"
#include "core/memory/ZKMemoryOperators.h"
#include "logic/gamestate/ZKAPropertyMapList.h"
#include "logic/tasks/ZKAHighScoreTable.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyVector.h"

ZKATaskHighScores::ZKATaskHighScores(IZKTaskSource const& taskSource, IZKErrorHandler& errors)
    : mFactory(taskSource, errors), mErrors(errors)
{
}

ZKAHighScoreTable* ZKATaskHighScores::getScoreTable(ZKIdentifier const& taskId)
{
    Tables::iterator const found = mTables.find(taskId);
    if (found != mTables.end())
    {
        return found->value;
    }
    ZKAHighScoreTable* const table = mFactory.createTable(taskId);
    if (table != nullptr)
    {
        // A failed creation is not stored, so the next request for this id tries again.
        mTables.insert(taskId, table, true);
    }
    return table;
}

void ZKATaskHighScores::clear()
{
    for (Tables::MapEntry& entry : mTables)
    {
        delete entry.value;
    }
    mTables.clear();
}

void ZKATaskHighScores::loadFromPropertyMap(IZKPropertyMap const& map, unsigned int version)
{
    // Clearing comes before the version check, so an older save leaves no tables from the previous
    // game.
    clear();
    if (version < ZKAHighScoreTable::kFirstVersionWithHighScores)
    {
        return;
    }
    ZKURefCountedPtr<IZKPropertyVector> const list = map.getPropertyVector(kHighScoreTableListToken, nullptr);
    if (!list)
    {
        return;
    }
    for (PropertyTypeValuePair const& element : *std::as_const(list))
    {
        ZKURefCountedConstPtr<IZKPropertyMap> const saved = ZKAPropertyMapList::elementMap(element);
        if (!saved)
        {
            mErrors.report("A saved high-score table that is no property map is skipped.");
            continue;
        }
        ZKIdentifier const id =
            saved->getPropertyConst<ZKIdentifier>(kTaskIDToken, ZKIdentifier::sInvalidIdentifier);
        // An id listed twice gets the same table both times. A null table skips only this entry.
        if (ZKAHighScoreTable* const table = getScoreTable(id))
        {
            table->loadFromPropertyMap(*saved, version);
        }
    }
}

void ZKATaskHighScores::saveToPropertyMap(IZKPropertyMap& map)
{
    ZKURefCountedPtr<IZKPropertyVector> const list(new (kAllocBucketGeneral)
                                                       ZKPropertyVector(mTables.size()));
    if (!list)
    {
        return;
    }
    map.setProperty(kHighScoreTableListToken, list, kAllocBucketLoading);
    for (Tables::MapEntry const& entry : mTables)
    {
        ZKURefCountedPtr<IZKPropertyMap> const saved =
            ZKAPropertyMapList::appendNewMap(*list, kAllocBucketFrame, kAllocBucketGeneral);
        if (!saved)
        {
            // Without memory only this table is left out; the loop tries the others.
            continue;
        }
        saved->setProperty(kTaskIDToken, entry.key, kAllocBucketLoading);
        entry.value->saveToPropertyMap(*saved);
    }
}

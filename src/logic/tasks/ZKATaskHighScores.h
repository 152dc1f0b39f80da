#pragma once
#include "core/string/ZKIdentifier.h"
#include "logic/tasks/ZKAHighScoreTableFactory.h"
#include "property/value/IZKPropertyMapSerializable.h"
#include "property/value/ZKUMapImpl.h"

// One high-score table per challenge task, made on first use and saved under "HighScoreTableList".
class ZKATaskHighScores final : public IZKPropertyMapSerializable
{
public:
    ZKATaskHighScores(IZKTaskSource const& taskSource, IZKErrorHandler& errors);

    // The task's table, made on first use. Null only when no memory could be had.
    ZKAHighScoreTable* getScoreTable(ZKIdentifier const& taskId);
    // Forgets every table; from version 6 on makes again the tables the save lists and fills them.
    void loadFromPropertyMap(IZKPropertyMap const& map, unsigned int version) override;
    void saveToPropertyMap(IZKPropertyMap& map) override;
    unsigned long size() const { return mTables.size(); }

private:
    using Tables = ZKUMapImpl<ZKIdentifier, ZKAHighScoreTable*, kAllocBucketGeneral,
                              ZKUMapRemoval_Delete<ZKIdentifier, ZKAHighScoreTable*, kAllocBucketGeneral>>;

    void clear();

    Tables mTables;
    ZKAHighScoreTableFactory mFactory;
    IZKErrorHandler& mErrors;
};

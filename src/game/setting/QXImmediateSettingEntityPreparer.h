#pragma once
#include "core/math/IZKCallback.h"
#include "game/setting/IQXSettingEntityPreparer.h"

// Until the animals' own preparer stands: entities need no packfiles before they are made and
// no preparation, so every preparation calls back at once.
class QXImmediateSettingEntityPreparer : public IQXSettingEntityPreparer
{
public:
    void prepareEntities(IZKCallback& callback, ZKURefCountedPtr<IZKPropertyVector>,
                         IQXEntityInstanceDataLoadCompleter&) override
    {
        callback.handleCallback();
    }
    void prepare(IZKPropertyMap const&) override {}
    void reset() override {}
};

#include "game/app/QXAutoSaver.h"

#include "core/math/IZKUTimekeeper.h"
#include "property/value/IZKPropertyMap.h"

QXAutoSaver::QXAutoSaver(IQXSaveGameManager& saves, IZKUTimekeeper const& time) : mSaves(saves), mTime(time)
{
}

IQXSaveGameManager::eSaveType QXAutoSaver::determineSaveType(bool timed) const
{
    if (mNextSaveNonOptional)
    {
        return IQXSaveGameManager::kSaveAll;
    }
    if (!timed)
    {
        return IQXSaveGameManager::kSaveChanged;
    }
    return mTime.getTimeSinceStartup() - mLastSaveTime > kFullSaveInterval ? IQXSaveGameManager::kSaveAll
                                                                           : IQXSaveGameManager::kSaveChanged;
}

void QXAutoSaver::saveAndPrepareForNextSetting(bool timed, ZKURefCountedConstPtr<IZKPropertyMap> settingMap)
{
    mSaves.saveAndPrepareForNextSetting(determineSaveType(timed), settingMap);
    mLastSaveTime = mTime.getTimeSinceStartup();
    mNextSaveNonOptional = false;
}

bool QXAutoSaver::wouldNextSaveBeOneMegabyte(bool timed) const
{
    return mSaves.wouldNextSaveBeOneMegabyte(determineSaveType(timed));
}

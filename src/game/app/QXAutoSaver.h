#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "game/setting/IQXSaveGameManager.h"

class IZKUTimekeeper;

// Decides how thoroughly an automatic save writes: everything when it is asked to, or when a timed
// save comes more than a minute after the previous one; otherwise only what changed.
class QXAutoSaver
{
public:
    QXAutoSaver(IQXSaveGameManager& saves, IZKUTimekeeper const& time);

    void saveAndPrepareForNextSetting(bool timed, ZKURefCountedConstPtr<IZKPropertyMap> settingMap);
    bool wouldNextSaveBeOneMegabyte(bool timed) const;
    // The next save writes everything.
    void nextSaveNonOptional() { mNextSaveNonOptional = true; }
    IQXSaveGameManager::eSaveType determineSaveType(bool timed) const;

private:
    static constexpr float kFullSaveInterval = 60.0f;

    IQXSaveGameManager& mSaves;
    IZKUTimekeeper const& mTime;
    // Seconds since start-up; a minute before it at first, so the first timed save writes everything.
    float mLastSaveTime = -kFullSaveInterval;
    bool mNextSaveNonOptional = false;
};

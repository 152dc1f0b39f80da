#pragma once
#include "game/setting/IQXSaveGameManager.h"

// Interim: stands at the save-game system's place until saves to flash storage work. Nothing is
// written; a save reports itself done at once, so a save and quit can complete.
class QXInterimSaveGameSystem : public IQXSaveGameManager
{
public:
    bool wouldNextSaveBeOneMegabyte(eSaveType) const override { return false; }
    void saveAndPrepareForNextSetting(eSaveType, ZKURefCountedConstPtr<IZKPropertyMap>) override;

    unsigned int getSaveCount() const { return mSaves; }

private:
    unsigned int mSaves = 0;
};

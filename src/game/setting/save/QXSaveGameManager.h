#pragma once
#include "game/setting/IQXSaveGameManager.h"
#include "property/value/IZKPropertyMap.h"

class IQXSaveGameFile;
class IQXSaveGameIndex;

// Loads, saves and clears the current slot's files and keeps the index in step.
class QXSaveGameManager final : public IQXSaveGameManager
{
public:
    static constexpr unsigned int kOneMegabyte = 0x100000;

    QXSaveGameManager(unsigned int slotCount, IQXSaveGameIndex& index, IQXSaveGameFile& zooData,
                      IQXSaveGameFile* photos, IQXSaveGameFile& thumbnails);

    // The zoo data, then the thumbnails; false, with the objects at their defaults, when the slot
    // holds no zoo data.
    bool load();
    void save() { saveAndPrepareForNextSetting(kSaveAll, nullptr); }
    bool wouldNextSaveBeOneMegabyte(eSaveType type) const override;
    // Thumbnails and photographs first; for a full save, or when either wrote, the zoo data and
    // then, once it is written, the index. The reset handler hears that the save is done in every
    // case.
    void saveAndPrepareForNextSetting(eSaveType type, ZKURefCountedConstPtr<IZKPropertyMap> settingMap) override;
    void clear();
    void setSaveSlot(unsigned int slot);
    bool slotIsEmpty() const;
    unsigned int getSaveSlot() const { return mSlot; }
    unsigned int getSlotCount() const { return mSlotCount; }
    // Whether the last save wrote the zoo data and the index.
    bool wasLastSaveWritten() const { return mLastSaveWritten; }

private:
    unsigned int mSlotCount;
    unsigned int mSlot = 0;
    IQXSaveGameIndex& mIndex;
    IQXSaveGameFile& mZooData;
    IQXSaveGameFile* mpPhotos;
    IQXSaveGameFile& mThumbnails;
    bool mLastSaveWritten = false;
};

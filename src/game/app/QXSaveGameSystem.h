#pragma once
#include "core/message/ZKUListener.h"
#include "game/app/QXAutoSaver.h"
#include "game/app/QXWiiGameDataSerializer.h"
#include "game/setting/IQXSaveGameManager.h"
#include "game/setting/QXTutorialShown.h"
#include "game/setting/save/QXSaveGameDataFile.h"
#include "game/setting/save/QXSaveGameFactory.h"
#include "game/setting/save/QXSaveGameFileSerializer.h"
#include "game/setting/save/IQXSaveGameSlots.h"
#include "game/setting/save/QXSaveGameIndex.h"
#include "game/setting/save/QXSaveGameManager.h"
#include "game/setting/save/QXSaveGamePhotosFile.h"
#include "game/setting/save/QXSaveGameRegistrar.h"
#include "game/setting/save/QXSaveGameThumbnailsFile.h"
#include "game/setting/save/QXSavedUserSettings.h"
#include "property/value/IZKPropertyMap.h"

#include <memory>
#include <string>

class IQXEconomyManager;
class IQXPhotoSaveSystem;
class IZKAResourceSystem;
class IZKInstanceDataManager;
class IZKSoundManager;
class IZKUTimekeeper;
class ZKAGameUserSettings;
class ZKASavableTextureMap;
class ZKPlayTime;

// The whole save machinery, built once: the flash-storage serializer, the index, the slot files and
// the manager, with the automatic save between settings in front of it. "ForceSaveGame" and the
// save on the way out of the game make the next save write everything. "LoadSavedUserSettings"
// reads the player's language and volume.
class QXSaveGameSystem final : public ZKUListener, public IQXSaveGameManager, public IQXSaveGameSlots
{
public:
    struct Services
    {
        IZKUMessageHandler& bus;
        IZKAResourceSystem& resources;
        IZKErrorHandler& errors;
        ISALReportWriter& info;
        IZKUTimekeeper const& time;
        QXZooData& zoo;
        IZKPropertyMapSerializable& guids;
        IZKInstanceDataManager& instanceData;
        ZKASavableTextureMap& thumbnails;
        IQXEconomyManager& economyManager;
        IZKPropertyMapSerializable& economy;
        IZKPropertyMapSerializable& tasks;
        // May be null: the play time is then neither saved nor described.
        ZKPlayTime* playTime;
        ZKAGameUserSettings& userSettings;
        // May be null: a loaded volume then stays in the user settings.
        IZKSoundManager* sound;
        // May be null: slots then have no photographs file and the zoo data no photo count.
        IQXPhotoSaveSystem* photos;
    };

    explicit QXSaveGameSystem(Services const& services);
    ~QXSaveGameSystem() override;

    // A save that writes everything is what leaving a setting that saves on exit asks for.
    bool wouldNextSaveBeOneMegabyte(eSaveType type) const override;
    void saveAndPrepareForNextSetting(eSaveType type, ZKURefCountedConstPtr<IZKPropertyMap> settingMap) override;
    void processMessage(ZKUMessage const& message) override;

    QXWiiGameDataSerializer& getSerializer() { return mSerializer; }
    QXSaveGameManager& getManager() { return mManager; }
    QXSaveGameIndex& getIndex() { return mIndex; }
    QXTutorialShown& getTutorialShown() { return mTutorialShown; }
    QXSavedUserSettings& getSavedUserSettings() { return mUserSettings; }
    unsigned int getSaveCount() const { return mSaves; }
    unsigned int getSlotCount() const override { return mManager.getSlotCount(); }
    void setSaveSlot(unsigned int slot) override { mManager.setSaveSlot(slot); }
    unsigned int getSaveSlot() const override { return mManager.getSaveSlot(); }
    bool slotIsEmpty() const override { return mManager.slotIsEmpty(); }
    // True with a line describing what was loaded.
    bool loadCurrentSlot() override;
    void clearCurrentSlot() override { mManager.clear(); }
    // The zoo, its exhibits' economies, the tokens and the setting instances with their entities.
    std::string describeGame() const;

private:
    void writeGameLine(char const* what) const;

    Services mServices;
    QXTutorialShown mTutorialShown;
    QXWiiGameDataSerializer mSerializer;
    QXSaveGameFactory mFactory;
    QXSaveGameFileSerializer mFiles;
    QXSaveGameIndex mIndex;
    // Registered right after the index, before the slots' files.
    QXSavedUserSettings mUserSettings;
    QXSaveGameDataFile mZooDataFile;
    QXSaveGameThumbnailsFile mThumbnailsFile;
    std::unique_ptr<QXSaveGamePhotosFile> mpPhotosFile;
    QXSaveGameManager mManager;
    QXAutoSaver mAutoSaver;
    unsigned int mSaves = 0;
};

/*
 * Ties the serializer, the save files, the slot manager and the automatic save together and
 * reports what they did. A save request goes through the auto saver, a load straight to the
 * manager, and after a written save or a successful load one report line describes the game as it
 * then stands. Messages from the bus do no saving themselves: they change what the next save
 * covers or load the user settings. The parts hold references to one another, so the order in
 * which the class declares them matters.
 */
#include "game/app/QXSaveGameSystem.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/platform/ISALReportWriter.h"
#include "core/string/ZKString.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/setting/IZKInstanceDataManager.h"
#include "game/setting/QXZooData.h"
#include "game/setting/economy/IQXEconomyManager.h"
#include "game/setting/economy/IQXRankView.h"
#include "game/setting/save/IQXPhotoSaveSystem.h"
#include "logic/IZKConstUnaryFunction.h"
#include "logic/progress/ZKARank.h"
#include "logic/progress/ZKATieredValue.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "resource/IZKAResourceSystem.h"
#include "resource/ZKASavableTextureMap.h"
#include "resource/ZKPlayTime.h"

#include <vector>

// The initialisers run in the order the header declares the members, so the serializer, factory
// and file layer stand before the index and slot files that take them, and the manager before the
// auto saver. Moving a member in the header changes this order.
QXSaveGameSystem::QXSaveGameSystem(Services const& services)
    : ZKUListener(services.bus), mServices(services),
      mSerializer(services.resources.getResourceManager(), services.bus, services.errors, services.info),
      mFactory(services.resources), mFiles(services.errors),
      mIndex(mSerializer, mFiles, services.zoo, services.resources),
      mUserSettings(mSerializer, mFiles, services.userSettings, services.sound),
      mZooDataFile(mSerializer, mFiles, mFactory),
      mThumbnailsFile(mSerializer, mFiles, services.thumbnails, services.thumbnails, services.instanceData),
      mpPhotosFile(services.photos != nullptr
                       ? std::make_unique<QXSaveGamePhotosFile>(mSerializer, mFiles, *services.photos)
                       : nullptr),
      mManager(mSerializer.getNumberOfSaveSlots(), mIndex, mZooDataFile, mpPhotosFile.get(), mThumbnailsFile),
      mAutoSaver(mManager, services.time)
{
    // A temporary that does its registering while it is constructed and is gone at the end of the
    // statement. Without a photo system it receives null in that place.
    QXSaveGameRegistrar(mFactory, QXSaveGameObjects{services.zoo, services.guids, services.instanceData,
                                                    services.economy, services.tasks,
                                                    services.photos != nullptr ? &services.photos->getSerializable()
                                                                               : nullptr,
                                                    services.playTime,
                                                    mTutorialShown});
    // Subscribing comes last, when the members that processMessage uses exist.
    services.bus.subscribeToMessage(QXMessageTypes::ForceSaveGame, this);
    services.bus.subscribeToMessage(QXMessageTypes::UnloadSettingAndSaveToExit, this);
    services.bus.subscribeToMessage(QXMessageTypes::LoadSavedUserSettings, this);
}

QXSaveGameSystem::~QXSaveGameSystem()
{
    // Undone here because the destructor body runs before the members are destroyed; a message can
    // then no longer reach a half-dismantled object.
    getMessageHandler().unsubscribeToMessage(QXMessageTypes::ForceSaveGame, this);
    getMessageHandler().unsubscribeToMessage(QXMessageTypes::UnloadSettingAndSaveToExit, this);
    getMessageHandler().unsubscribeToMessage(QXMessageTypes::LoadSavedUserSettings, this);
}

bool QXSaveGameSystem::wouldNextSaveBeOneMegabyte(eSaveType type) const
{
    return mAutoSaver.wouldNextSaveBeOneMegabyte(type == kSaveAll);
}

void QXSaveGameSystem::saveAndPrepareForNextSetting(eSaveType type, ZKURefCountedConstPtr<IZKPropertyMap> settingMap)
{
    // Counts requests, not files: three calls of which one is written still leave the count at 3.
    ++mSaves;
    mAutoSaver.saveAndPrepareForNextSetting(type == kSaveAll, settingMap);
    // The manager, not the call above, tells whether anything was written, so a request that wrote
    // nothing adds no line.
    if (mManager.wasLastSaveWritten())
    {
        writeGameLine("saved");
    }
}

bool QXSaveGameSystem::loadCurrentSlot()
{
    if (!mManager.load())
    {
        // A failed load leaves no line in the report; the caller learns of it from the result
        // alone.
        return false;
    }
    writeGameLine("loaded");
    return true;
}

void QXSaveGameSystem::writeGameLine(char const* what) const
{
    std::string const line =
        "Save game: slot " + std::to_string(mManager.getSaveSlot()) + " " + what + ": " + describeGame();
    mServices.info.addReportLine(line.c_str());
}

std::string QXSaveGameSystem::describeGame() const
{
    // Visitor that gathers one text over the economies. Its count serves twice: it decides about
    // the comma and later gives the number of exhibits.
    struct Economies : IZKConstUnaryFunction<IQXRankView>
    {
        void execute(IQXRankView const& economy) override
        {
            ZKARank const* const rank = economy.getRank();
            // The count is raised in the same step that tests it: the first economy finds 0 and
            // gets no comma, the second finds 1 and starts with one.
            text += (count++ == 0 ? "" : ", ") + std::string("rank ") +
                    (rank != nullptr ? std::to_string(rank->getIndex()) : std::string("none")) + ", stars " +
                    std::to_string(economy.getStarCount()) + " (" +
                    std::to_string(economy.getStarsToRank().getValue()) + " to rank), hearts " +
                    std::to_string(economy.getToStars().getValue());
        }
        std::string text;
        int count = 0;
    } economies;
    mServices.economyManager.forEachEconomy(economies);
    ZKString zoo;
    zoo.convert(mServices.zoo.getZooName().c_str());
    std::vector<ZKStringToken> instances;
    mServices.instanceData.getListOfSettingInstancesIDs(instances);
    std::string places;
    for (ZKStringToken const& instance : instances)
    {
        std::vector<unsigned int> entities;
        mServices.instanceData.getEntityGUIDListForSetting(instance, entities);
        std::string described;
        for (unsigned int const guid : entities)
        {
            // An id without an entity becomes "?", so the names in brackets still match the number
            // printed before them.
            ZKURefCountedPtr<IZKPropertyMap> const entity =
                mServices.instanceData.getEntityInstanceByGUID(guid);
            described +=
                (described.empty() ? "" : ", ") +
                std::string(entity ? entity->getStringToken(kDescriptionToken).getStr().c_str() : "?");
        }
        // Two entities give "name 2 (a, b)", an instance without entities "name 0 ()".
        places += (places.empty() ? "" : ", ") + std::string(instance.getStr().c_str()) + " " +
                  std::to_string(entities.size()) + " (" + described + ")";
    }
    // Whole seconds: the line is written a moment after the save or load it describes.
    std::string const played = mServices.playTime != nullptr
                                   ? std::to_string(mServices.playTime->getTotalPlayTime() / 1000) + " s"
                                   : "none";
    // The play time was divided as an integer, so 61999 reads "61 s"; "none" stands for a game
    // without a play time service.
    return "zoo \"" + std::string(zoo.c_str()) + "\", exhibits " + std::to_string(economies.count) + " [" +
           economies.text + "], tokens " +
           std::to_string(mServices.economyManager.getTokenUnlocksAvailable()) + ", instances " +
           std::to_string(instances.size()) + " [" + places + "], play time " + played;
}

void QXSaveGameSystem::processMessage(ZKUMessage const& message)
{
    // Leaving the game saves everything: a light save shortly after the last one would drop the
    // progress made since, which nothing marks as changed.
    if (message.getTypeId() == QXMessageTypes::ForceSaveGame ||
        message.getTypeId() == QXMessageTypes::UnloadSettingAndSaveToExit)
    {
        mAutoSaver.nextSaveNonOptional();
    }
    else if (message.getTypeId() == QXMessageTypes::LoadSavedUserSettings)
    {
        // Loading waits for this message rather than happening in the constructor, so the sender
        // can have the save files checked first.
        mUserSettings.load();
    }
}

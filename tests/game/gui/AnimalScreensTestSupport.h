#pragma once
// The animal screens over the sample disc's new game, on the program's own services, viewing pen
// and screen flow, sending to recording layouts: animals of a test's own in the gallery repository,
// and the info screen's updater over the recording GUI.
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUGUIDMessage.h"
#include "core/message/ZKUIntMessage.h"
#include "game/animal/QXAnimalGameData.h"
#include "game/app/GameAppTestSupport.h"
#include "game/app/QXServiceLayer.h"
#include "game/app/SampleDiscServices.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/gui/ScreenTestSupport.h"
#include "game/gui/screens/QXGUIAnimalInfoScreenUpdater.h"
#include "game/gui/screens/QXGUIListenerManager.h"
#include "game/gui/screens/QXGUIRankUpdater.h"
#include "game/gui/screens/QXGUIStateMachine.h"
#include "game/gui/screens/QXGUIStateMachineFactory.h"
#include "game/gui/screens/QXViewingPenData.h"
#include "game/setting/QXInstanceDataManager.h"
#include "game/setting/economy/QXEconomyDataParser.h"
#include "game/setting/economy/QXEconomyManager.h"
#include "game/setting/economy/QXUnlockDataHelper.h"
#include "logic/progress/ZKANewManager.h"
#include "logic/progress/ZKAUnlockManager.h"
#include "logic/progress/ZKAUnlockable.h"
#include "logic/tasks/TaskSystemTestSupport.h"
#include "logic/tasks/ZKATaskSystem.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "ui/message/ZKGUIMessage.h"
#include "ui/message/ZKUIMessageVals.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

class AnimalScreensTest : public ::testing::Test
{
protected:
    struct Animal
    {
        unsigned int guid;
        char16_t const* name = u"";
        int hearts = 0;
        bool star = false;
        char const* unlockable = nullptr;
    };

    void SetUp() override
    {
        ASSERT_NE(services.getListenerManager(), nullptr);
        ASSERT_NE(screens.getViewHandlerParams(), nullptr);
        ASSERT_NE(screens.getSlotUpdater(), nullptr);
        ASSERT_TRUE(instances.loadGameStartingInstancesConfig());
        animals.setCurrentFamily(ZKStringToken("StrongHoofed"));
    }
    void TearDown() override { QXGUIStateMachineFactory::destroyGUIStateMachine(flow); }

    static ZKURefCountedPtr<IZKPropertyMap> newMap()
    {
        return ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral);
    }
    ZKURefCountedPtr<IZKPropertyMap>
    addAnimal(Animal const& animal,
              ZKStringToken const& place = QXInstanceDataManager::getGalleryRepositoryInstanceID())
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
        map->setProperty(kGUIDToken, animal.guid, kAllocBucketGeneral);
        map->setProperty(kAnimalFamilyToken, ZKStringToken("StrongHoofed"), kAllocBucketGeneral);
        map->setProperty(kAnimalDisplayNameToken, ZKUnicodeString(animal.name), kAllocBucketGeneral);
        map->setProperty(kHeartsTotalToken, animal.hearts, kAllocBucketGeneral);
        if (animal.star)
            map->setProperty(kIsStarAnimalToken, true, kAllocBucketGeneral);
        if (animal.unlockable != nullptr)
            map->setProperty(kUnlockableIDToken, ZKIdentifier(ZKStringToken(animal.unlockable)),
                             kAllocBucketGeneral);
        instances.addEntityInstance(place, map);
        return map;
    }
    // An unlockable without requirement bought for cost tokens.
    void addPricedUnlock(char const* id, unsigned int cost)
    {
        economy.getUnlockManager().addUnlockable(new ZKAUnlockable(
            ZKIdentifier(ZKStringToken(id)), ZKIdentifier::sInvalidIdentifier, ZKStringToken(), cost));
    }
    void earnTokens(unsigned int tokens) { bus.dispatchMessage(ZKUIntMessage(ZKAMsg::EarnedTokens, tokens)); }
    // A GUI action message: its "UIAction" (none when null) and its "GUISlotID".
    void act(unsigned int type, char const* action, std::optional<unsigned int> slot = std::nullopt)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
        if (action != nullptr)
            map->setProperty(kUIActionToken, ZKStringToken(action), kAllocBucketGeneral);
        if (slot)
            map->setProperty(kGUISlotIDToken, *slot, kAllocBucketGeneral);
        bus.dispatchMessage(ZKPropertyMapMessage(type, map));
    }
    QXGUIStateIDs::QXGUIStateIDTypesEnum state() const { return flow->getCurrentState()->getID(); }
    std::vector<std::string> reportsSince(std::size_t first) const
    {
        return {start.writer.lines.begin() + static_cast<long>(first), start.writer.lines.end()};
    }
    static std::vector<std::string> names(std::vector<std::string> const& commands)
    {
        std::vector<std::string> out;
        for (std::string const& command : commands)
            out.push_back(command.substr(0, command.find('(')));
        return out;
    }

    SampleDiscServices start;
    QXServiceLayer services{start.args, start.writer, start.factoryFactory, start.serviceFactory};
    IZKUMessageHandler& bus = services.getMessageHandler();
    QXGUIListenerManager& screens = *services.getListenerManager();
    QXInstanceDataManager& instances = services.getInstanceData();
    QXAnimalGameData& animals = services.getAnimalGameData();
    QXEconomyManager& economy = services.getEconomy();
    ScreenTestGUIManager gui;
    QXGUIRankUpdater ranks{economy, animals, animals.getCurrentFamily()};
    QXViewingPenData pen;
    QXEconomyDataParser parser{services.getEntityGroups()};
    QXUnlockDataHelper unlocks{economy.getUnlockManager(), economy.getNewManager(), services.getTaskSystem()};
    QXGUIAnimalInfoScreenUpdater infoScreen{bus, {gui, parser, animals, unlocks, instances, ranks, pen}};
    QXGUIStateMachine* flow = QXGUIStateMachineFactory::createGUIStateMachine(bus);
};

/*
 * Drives QXSettingPlayModes through the message bus and checks what it does on entering, repeating
 * and leaving a mode. Requests go out as RequestSettingPlayMode messages; the results come back
 * through a log written by the mode's own operators and through a recorder of
 * SettingPlayModeChanged messages. The last test covers the identifier helper, which answers with
 * the invalid identifier when there is no setting or the key is missing.
 */
#include "game/setting/QXSettingPlayModes.h"

#include "core/memory/ZKMemoryOperators.h"
#include "core/message/ZKAMsg.h"
#include "game/app/GameAppTestSupport.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/setting/IZKSetting.h"
#include "game/setting/IZKSettingManager.h"
#include "game/setting/QXSettingSpecificIDHelperFactory.h"
#include "logic/IZKPropertyMapOperator.h"
#include "logic/gamestate/ZKAPropertyMapList.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "property/value/ZKPropertyValueFactory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Writes what it did into a shared log.
class QXSettingPlayModesTestOperator : public IZKPropertyMapOperator
{
public:
    // The log is held by reference, so the vector must outlive the operator, which may still write
    // to it while a setting is being destroyed.
    QXSettingPlayModesTestOperator(std::vector<std::string>& log, std::string name) : mLog(log), mName(std::move(name)) {}
    void operate(IZKPropertyMap&) override { mLog.push_back(mName); }

private:
    std::vector<std::string>& mLog;
    std::string mName;
};

class QXSettingPlayModesTest : public GameAppBusTest
{
protected:
    // A setting map with one "Zookeeper" mode whose activation and deactivation are logged.
    ZKURefCountedPtr<IZKPropertyMap> settingWithZookeeper()
    {
        ZKURefCountedPtr<IZKPropertyMap> const setting = newMap();
        ZKURefCountedPtr<IZKPropertyVector> const modes =
            ZKAPropertyMapList::setNewList(*setting, kPlayModesToken, kAllocBucketGeneral);
        ZKURefCountedPtr<IZKPropertyMap> const zookeeper =
            ZKAPropertyMapList::appendNewMap(*modes, kAllocBucketGeneral, kAllocBucketGeneral);
        zookeeper->setProperty(kPlayModeIDToken, kSettingModeZookeeper, kAllocBucketGeneral);
        addOperator(*zookeeper, kActivateToken, "activate");
        addOperator(*zookeeper, kDeactivateToken, "deactivate");
        return setting;
    }
    void addOperator(IZKPropertyMap& map, ZKPropertyKey const& key, char const* name)
    {
        // The new operator goes straight into a ref-counted pointer, so the map's property keeps
        // it alive and no test has to delete it.
        map.addProperty(key, ZKPropertyValueFactory::private_create_calledFromMacro(
                                 kAllocBucketGeneral, ZKURefCountedPtr<IZKPropertyMapOperator>(
                                                          new QXSettingPlayModesTestOperator(log, name))));
    }
    // Sends the mode under kPlayModeIDToken, the same key that identifies an entry in the
    // setting's list. The tests read the log right after this returns, so they rely on the message
    // being handled during the dispatch.
    void request(QXSettingMode mode)
    {
        ZKURefCountedPtr<IZKPropertyMap> const payload = newMap();
        payload->setProperty(kPlayModeIDToken, mode, kAllocBucketGeneral);
        mBus.dispatchMessage(ZKPropertyMapMessage(ZKAMsg::RequestSettingPlayMode, payload));
    }

    std::vector<std::string> log;
};

TEST_F(QXSettingPlayModesTest, ModesActivateOnceDeactivateOnLeavingAndOnDeletion)
{
    HeardMessages changes(mBus, {ZKAMsg::SettingPlayModeChanged});
    {
        // The returned pointer is a temporary that is gone after this statement, so the requests
        // below also rely on modes holding on to what it needs from the map.
        QXSettingPlayModes modes(*settingWithZookeeper(), mBus);
        request(kSettingModeZookeeper);
        // Asking again for the current mode adds neither a log entry nor a change message.
        request(kSettingModeZookeeper);
        EXPECT_EQ(log, (std::vector<std::string>{"activate"}));
        EXPECT_EQ(changes.types.size(), 1u);

        // The list has no entry for this mode, so leaving "Zookeeper" logs just its deactivation,
        // yet it still counts as a change.
        request(kSettingModeUnspecified);
        EXPECT_EQ(log, (std::vector<std::string>{"activate", "deactivate"}));
        EXPECT_EQ(changes.types.size(), 2u);

        // Makes "Zookeeper" current again and empties the log, so whatever is logged after the
        // scope comes from the destructor.
        request(kSettingModeZookeeper);
        log.clear();
    }
    // The setting went while "Zookeeper" was current.
    EXPECT_EQ(log, (std::vector<std::string>{"deactivate"}));
}

TEST_F(QXSettingPlayModesTest, SettingWithoutPlayModesDoesNotListen)
{
    HeardMessages changes(mBus, {ZKAMsg::SettingPlayModeChanged});
    QXSettingPlayModes modes(*newMap(), mBus);
    request(kSettingModeZookeeper);
    EXPECT_TRUE(changes.types.empty());
    EXPECT_EQ(modes.getCurrentMode(), kSettingModeUnspecified);
}

// Stands for a setting manager with or without a current setting.
class QXSettingPlayModesTestSettings : public IZKSettingManager
{
public:
    IZKSetting* getSetting() const override { return nullptr; }
    bool hasSetting() const override { return false; }
};

TEST_F(QXSettingPlayModesTest, IdentifierHelperGivesInvalidIdentifiersWithoutASettingOrAKey)
{
    QXSettingPlayModesTestSettings settings;
    EXPECT_EQ(QXSettingSpecificIDHelperFactory(settings).getForCurrentSetting().getID(kSettingIDToken),
              ZKIdentifier::sInvalidIdentifier);

    ZKURefCountedPtr<IZKPropertyMap> const data = newMap();
    data->setProperty(kSettingIDToken, ZKIdentifier("PauseMenuExhibit"), kAllocBucketGeneral);
    // One key is present and the other is not, which shows that a missing key does not spoil the
    // lookup of its neighbour.
    QXSettingSpecificIDHelper const helper(data);
    EXPECT_EQ(helper.getID(kSettingIDToken), ZKIdentifier("PauseMenuExhibit"));
    EXPECT_EQ(helper.getID(kSettingTypeToken), ZKIdentifier::sInvalidIdentifier);
}

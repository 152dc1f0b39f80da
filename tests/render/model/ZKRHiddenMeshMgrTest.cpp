/*
 * Checks how requests to hide mesh types, one per slot, are combined and passed on to the
 * registered hideables. The first tests call the manager directly and compare its combined list,
 * its number of requests and the lists a recording hideable was told. The later ones send messages
 * over a bus, where a listener turns them into the same manager calls and reports malformed ones.
 */
#include "render/model/ZKRHiddenMeshMgr.h"

#include "core/message/MessageTestSupport.h"
#include "core/message/ZKUMessageManager.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyLists.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "render/ZKRMessageTypeRegistry.h"
#include "render/ZKRMsg.h"
#include "render/model/ZKRAddHideableMessage.h"
#include "render/model/ZKRHiddenMeshListener.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using Types = ZKRHiddenMeshMgr::Types;

// Keeps every list of hidden types it is told.
class RecordingHideable : public IZKRHideable
{
public:
    void setTypesHidden(Types types) override { told.push_back(std::move(types)); }

    std::vector<Types> told;
};
} // namespace

TEST(ZKRHiddenMeshMgrTest, RequestsOfAllSlotsCombineAscendingWithoutDuplicates)
{
    ZKRHiddenMeshMgr manager;
    EXPECT_TRUE(manager.setTypesHidden({5, 2}, 0));
    EXPECT_TRUE(manager.setTypesHidden({2, 7}, 1));
    EXPECT_EQ(manager.getCombinedTypes(), (Types{2, 5, 7}));
    // Emptying slot 0 drops 5 but not 2, because slot 1 still asks for 2.
    EXPECT_TRUE(manager.setTypesHidden({}, 0));
    EXPECT_EQ(manager.getCombinedTypes(), (Types{2, 7}));
}

TEST(ZKRHiddenMeshMgrTest, AHighSlotFirstCreatesEmptyRequestsBelowIt)
{
    ZKRHiddenMeshMgr manager;
    // Slots count from 0, so using slot 3 first makes four requests, three of them empty.
    EXPECT_TRUE(manager.setTypesHidden({4}, 3));
    EXPECT_EQ(manager.getNumRequests(), 4u);
    EXPECT_EQ(manager.getCombinedTypes(), (Types{4}));
    EXPECT_TRUE(manager.setTypesHidden({1}, ZKRHiddenMeshMgr::kMaxSlot));
    // One step outside the range at either end. A refused request must leave both the count and
    // the combined types as they were.
    for (int slot : {-1, ZKRHiddenMeshMgr::kMaxSlot + 1})
    {
        EXPECT_FALSE(manager.setTypesHidden({9}, slot));
    }
    EXPECT_EQ(manager.getNumRequests(), 33u);
    EXPECT_EQ(manager.getCombinedTypes(), (Types{1, 4}));
}

TEST(ZKRHiddenMeshMgrTest, HideablesStartInTheCurrentStateAndShowEverythingWhenRemoved)
{
    ZKRHiddenMeshMgr manager;
    manager.setTypesHidden({3}, 0);
    RecordingHideable late;
    // Registering tells the hideable {3} at once, so one that arrives late does not miss earlier
    // requests.
    manager.addHideable(&late);
    manager.setTypesHidden({1}, 1);
    manager.removeHideable(&late);
    manager.setTypesHidden({2}, 2);
    // By now it is no longer registered, so neither the change to slot 2 nor this second removal
    // tells it anything.
    manager.removeHideable(&late);
    EXPECT_EQ(late.told, (std::vector<Types>{{3}, {1, 3}, {}}));
}

TEST(ZKRHiddenMeshMgrTest, AHideableRegisteredTwiceHearsEverythingTwiceUntilBothRemovals)
{
    ZKRHiddenMeshMgr manager;
    RecordingHideable twice;
    manager.addHideable(&twice);
    manager.addHideable(&twice);
    manager.setTypesHidden({6}, 0);
    EXPECT_EQ(twice.told, (std::vector<Types>{{}, {}, {6}, {6}}));
    twice.told.clear();
    // Takes away one of the two registrations and tells the hideable {} once. The other remains
    // and hears {8}.
    manager.removeHideable(&twice);
    manager.setTypesHidden({8}, 0);
    EXPECT_EQ(twice.told, (std::vector<Types>{{}, {8}}));
}

namespace
{
class ZKRHiddenMeshListenerTest : public MessageTest
{
protected:
    ZKRHiddenMeshListenerTest()
    {
        // The message types must be known before a test dispatches any of them.
        mRegistry.registerMessageTypes(ZKUMessageTypeManager::getMessageTypeManager());
    }

    void toggle(ZKURefCountedPtr<IZKPropertyMap> const& map)
    {
        mBus.dispatchMessage(ZKPropertyMapMessage(ZKRMsg::ToggleHiddenMeshes, map));
    }
    // A null pointer leaves its key out, which is how the tests build incomplete requests.
    ZKURefCountedPtr<IZKPropertyMap> request(int const* slot, ZKPropertyIntList const* types)
    {
        ZKURefCountedPtr<IZKPropertyMap> map = newMap();
        if (slot != nullptr)
        {
            map->setProperty(kIntValueToken, *slot, kAllocBucketGeneral);
        }
        if (types != nullptr)
        {
            map->setProperty(kIntListValueToken, *types, kAllocBucketGeneral);
        }
        return map;
    }

    ZKRMessageTypeRegistry mRegistry;
    ZKUMessageManager mBus;
    ZKRHiddenMeshMgr mManager;
    RecordingErrorHandler mReports;
};
} // namespace

TEST_F(ZKRHiddenMeshListenerTest, MessagesRegisterHideablesAndPutRequestsInForce)
{
    ZKRHiddenMeshListener const listener(mManager, mBus, mReports);
    RecordingHideable hideable;
    mBus.dispatchMessage(ZKRAddHideableMessage(&hideable, true));
    int const slot = 2;
    // Given out of order on purpose: the hideable is told {4, 9}.
    ZKPropertyIntList const types = {9, 4};
    toggle(request(&slot, &types));
    mBus.dispatchMessage(ZKRAddHideableMessage(&hideable, false));
    EXPECT_EQ(hideable.told, (std::vector<Types>{{}, {4, 9}, {}}));
    EXPECT_EQ(mManager.getNumRequests(), 3u);
    EXPECT_TRUE(mReports.reports.empty());
}

TEST_F(ZKRHiddenMeshListenerTest, AToggleWithoutBothValuesOrWithASlotOutOfRangeIsReportedAndChangesNothing)
{
    ZKRHiddenMeshListener const listener(mManager, mBus, mReports);
    RecordingHideable hideable;
    mBus.dispatchMessage(ZKRAddHideableMessage(&hideable, true));
    ZKPropertyIntList const types = {1};
    int const negative = -1;
    // The highest slot is 32, so this is the first one above the range.
    int const tooHigh = 33;
    int const good = 0;
    // Has both keys, but the list key holds a single int, so the value's type must be checked as
    // well as its presence.
    ZKURefCountedPtr<IZKPropertyMap> const listAsInt = request(&good, nullptr);
    listAsInt->setProperty(kIntListValueToken, 5, kAllocBucketGeneral);
    for (ZKURefCountedPtr<IZKPropertyMap> const& bad :
         {request(nullptr, &types), request(&good, nullptr), request(&negative, &types),
          request(&tooHigh, &types), listAsInt})
    {
        toggle(bad);
    }
    // A message may carry no map at all. With the five requests above this makes six reports.
    mBus.dispatchMessage(ZKPropertyMapMessage(ZKRMsg::ToggleHiddenMeshes, nullptr));
    EXPECT_EQ(mManager.getNumRequests(), 0u);
    // The single empty list comes from registering; the rejected toggles told it nothing.
    EXPECT_EQ(hideable.told, (std::vector<Types>{{}}));
    EXPECT_EQ(mReports.reports.size(), 6u);
}

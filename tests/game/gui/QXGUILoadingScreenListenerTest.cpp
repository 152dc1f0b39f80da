/*
 * Checks how the loading screen opens, finds a hint to show and passes on the saving notice. A
 * hint is reached through a chain: the instance name gives the instance data, that names a setting
 * file, the setting names a hint file, and its "HintList" holds groups of loc ids. The fixture
 * builds this chain in memory, and tests replace or remove links between messages, which works
 * because the chain is followed anew for each hint. A queued random source makes the picks
 * predictable and records how many choices each pick had.
 */
#include "game/gui/screens/QXGUILoadingScreenListener.h"

#include "core/file/ZKUResourceName.h"
#include "core/math/IZKURandom.h"
#include "core/message/ZKUBoolMessage.h"
#include "core/string/ZKIdentifier.h"
#include "core/string/ZKUnicodeStringToken.h"
#include "game/app/GameAppTestSupport.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/gui/ScreenTestSupport.h"
#include "game/gui/screens/QXGUIRankUpdater.h"
#include "game/setting/NullInstanceDataManager.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/ZKPropertyMapMessage.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace
{
// Hands out the picks a test queues; each pick notes the bound it was asked for.
class QueuedRandom : public IZKURandom
{
public:
    int getRandomInteger() const override { return 0; }
    float getRandomFloat() const override { return 0; }
    // Returns the lower bound plus the queued pick and does not clamp it, so a queued pick must be
    // smaller than the number of choices. With bounds 0 and 3 and a queued 2 it notes 3 and
    // returns 2. An empty queue gives the lower bound.
    int getRandomInteger(int a, int b) const override
    {
        bounds.push_back(b - a);
        int const pick = picks.empty() ? 0 : picks.front();
        if (!picks.empty())
            picks.erase(picks.begin());
        return a + pick;
    }
    float getRandomFloat(float a, float) const override { return a; }
    int chooseIndex(unsigned long) const override { return 0; }

    // Mutable because the interface's methods are const, yet a pick has to shorten the queue and
    // note its bound.
    mutable std::vector<int> picks;
    mutable std::vector<int> bounds;
};

// Answers instance lookups from a map that the tests fill by name.
class Instances : public NullInstanceDataManager
{
public:
    ZKURefCountedConstPtr<IZKPropertyMap> getSettingInstanceData(ZKIdentifier const& id) const override
    {
        auto const found = data.find(id.getToken().getStr().c_str());
        // An unknown name gives null, which is the "unknown instance" case further down.
        return found != data.end() ? found->second.get() : nullptr;
    }
    std::map<std::string, ZKURefCountedPtr<IZKPropertyMap>> data;
};

class QXGUILoadingScreenListenerTest : public GameAppBusTest
{
protected:
    // Lays the chain from the instance "Exhibit" to "Exhibit.pmp" and on to the name "Hints.xml".
    // The hint file itself is absent until a test calls hints().
    QXGUILoadingScreenListenerTest()
    {
        mGUI.layouts["LoadingScreen"] = &mLayout;
        ZKURefCountedPtr<IZKPropertyMap> const instance = newMap();
        instance->setProperty(kSettingToken, ZKUnicodeStringToken(u"Exhibit.pmp"), kAllocBucketGeneral);
        mInstances.data["Exhibit"] = instance;
        // The fixture keeps its own pointer to the map it also files under "Exhibit.pmp", so a
        // test can remove an entry from the setting later.
        mSetting = newMap();
        mSetting->setProperty(kLoadingHintResourceToken, ZKUResourceName(u"Hints.xml"), kAllocBucketGeneral);
        mFiles.files[u"Exhibit.pmp"] = mSetting;
        mScreen.emplace(mBus, mGUI, mFiles, mInstances, mRandom, mRanks);
    }

    static ZKURefCountedPtr<IZKPropertyVector> group(std::vector<char const*> const& ids)
    {
        ZKURefCountedPtr<IZKPropertyVector> const vector(new ZKPropertyVector);
        // Each id is stored as a string token value. A list of such values is one group, while a
        // list of vectors holds several.
        for (char const* id : ids)
            vector->addProperty(kPropertyType_stringtoken, ZKPropertyValueFactory::private_create_calledFromMacro(
                                                               kAllocBucketGeneral, ZKStringToken(id)));
        return vector;
    }
    // A hint file whose "HintList" holds these groups of loc ids.
    void hints(std::vector<std::vector<char const*>> const& groups)
    {
        ZKURefCountedPtr<IZKPropertyVector> const list(new ZKPropertyVector);
        for (std::vector<char const*> const& ids : groups)
            list->addProperty(kPropertyType_propertyvector,
                              ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, group(ids)));
        ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
        map->setProperty(kHintListToken, list, kAllocBucketGeneral);
        // Replaces any earlier hint file, so the next hint is taken from these groups.
        mFiles.files[u"Hints.xml"] = map;
    }
    void showHint(char const* instance)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
        // With a null instance the entry is left out entirely, which is how the "no instance name"
        // case is made.
        if (instance != nullptr)
            map->setProperty(kInstanceNameToken, ZKStringToken(instance), kAllocBucketGeneral);
        mBus.dispatchMessage(ZKPropertyMapMessage(QXMessageTypes::ShowLoadingHint, map));
    }

    ScreenTestLayout mLayout;
    ScreenTestGUIManager mGUI;
    CursorTestMaps mFiles;
    Instances mInstances;
    QueuedRandom mRandom;
    ZKURefCountedPtr<IZKPropertyMap> mSetting;
    ScreenTestEconomy mEconomy;
    ZKStringToken mFamily;
    // Built from the economy and the family above it, and used by the screen below, so the order
    // of these members matters.
    QXGUIRankUpdater mRanks{mEconomy, mEconomy, mFamily};
    std::optional<QXGUILoadingScreenListener> mScreen;
    HeardMessages mHeard{mBus, {ZKUIMessageVals::OpenGUI}};
};
} // namespace

// Activation opens the layout (with no family, no banner data); a hint is picked among the groups, then among the group's entries,
// and shown localised with "updateUI".
TEST_F(QXGUILoadingScreenListenerTest, ActivationOpensTheLayoutAndAHintIsPickedGroupThenEntry)
{
    mBus.dispatchMessage(ZKUMessage(QXMessageTypes::ActivateLoadingScreen));
    EXPECT_EQ(mHeard.types, (std::vector<unsigned int>{ZKUIMessageVals::OpenGUI}));
    EXPECT_EQ(mLayout.commands, (std::vector<std::string>{"updateUI()"}));

    hints({{"HINT_ONE"}, {"HINT_A", "HINT_B", "HINT_C"}});
    mLayout.commands.clear();
    // Two groups give a first bound of 2, and pick 1 takes the second group. Its three entries
    // give a bound of 3, and pick 2 takes the last, "HINT_C".
    mRandom.picks = {1, 2};
    showHint("Exhibit");
    EXPECT_EQ(mRandom.bounds, (std::vector<int>{2, 3}));
    EXPECT_EQ(mLayout.commands, (std::vector<std::string>{"displayLoadMessage({id:HINT_C})", "updateUI()"}));

    // A "HintList" that is one group of loc ids.
    ZKURefCountedPtr<IZKPropertyMap> const single = newMap();
    // The ids sit directly in the list here. It is treated as a single group, so the bounds are 1
    // and then 2, and pick 1 takes "HINT_Y".
    single->setProperty(kHintListToken, group({"HINT_X", "HINT_Y"}), kAllocBucketGeneral);
    mFiles.files[u"Hints.xml"] = single;
    mLayout.commands.clear();
    mRandom.bounds.clear();
    mRandom.picks = {0, 1};
    showHint("Exhibit");
    EXPECT_EQ(mRandom.bounds, (std::vector<int>{1, 2}));
    EXPECT_EQ(mLayout.commands.front(), "displayLoadMessage({id:HINT_Y})");
}

// Every missing link shows nothing and leaves the text shown; empty groups are never picked, so a
// file whose groups are all empty shows no hint and no pick is asked for with nothing to pick from.
TEST_F(QXGUILoadingScreenListenerTest, MissingLinksAndEmptyGroupsShowNoHint)
{
    // Of the three groups just the middle one has an entry, so the first bound is 1, not 3. The
    // queue is empty, so both picks fall on the first choice.
    hints({{}, {"HINT_ONLY"}, {}});
    showHint("Exhibit");
    EXPECT_EQ(mRandom.bounds, (std::vector<int>{1, 1})) << "only the group with an entry";
    ASSERT_FALSE(mLayout.commands.empty());
    EXPECT_EQ(mLayout.commands.front(), "displayLoadMessage({id:HINT_ONLY})");

    struct Case
    {
        char const* what;
        std::function<void()> breakIt;
        char const* instance;
    };
    // The first two cases run while the hint file is still good, so it is the instance name that
    // stops them. The breaks after that are not undone and work back along the chain, from the
    // groups to the hint file, the setting's entry and the setting.
    for (Case const& c : {Case{"no instance name", [] {}, nullptr}, Case{"unknown instance", [] {}, "Elsewhere"},
                          Case{"only empty groups", [&] { hints({{}, {}}); }, "Exhibit"},
                          Case{"no groups", [&] { hints({}); }, "Exhibit"},
                          Case{"hint file missing", [&] { mFiles.files.erase(u"Hints.xml"); }, "Exhibit"},
                          Case{"no hint resource", [&] { mSetting->removeProperty(kLoadingHintResourceToken); },
                               "Exhibit"},
                          Case{"setting missing", [&] { mFiles.files.erase(u"Exhibit.pmp"); }, "Exhibit"}})
    {
        c.breakIt();
        mLayout.commands.clear();
        mRandom.bounds.clear();
        showHint(c.instance);
        EXPECT_TRUE(mLayout.commands.empty()) << c.what;
        // No pick at all may be asked for, so the chain and the groups are checked before the
        // random source is used.
        EXPECT_TRUE(mRandom.bounds.empty()) << c.what;
    }
}

// Without its layout the screen still opens by message and sends nothing; the saving notice shows
// on the layout only while it is open.
TEST_F(QXGUILoadingScreenListenerTest, TheSavingNoticeShowsWhileOpenAndNothingIsSentWithoutALayout)
{
    // The layout starts out closed, so this first notice must leave no command.
    mBus.dispatchMessage(ZKUBoolMessage(QXMessageTypes::ShowSavingGameMessage, true));
    EXPECT_TRUE(mLayout.commands.empty());
    mLayout.open = true;
    mBus.dispatchMessage(ZKUBoolMessage(QXMessageTypes::ShowSavingGameMessage, true));
    ASSERT_EQ(mLayout.commands.size(), 1u);
    // The beginning of the command is enough here: it shows that the message's flag is passed on
    // as the first argument.
    EXPECT_TRUE(mLayout.commands[0].starts_with("showSavingMessage(true,")) << mLayout.commands[0];

    ScreenTestGUIManager empty;
    hints({{"HINT_ONE"}});
    // A second screen on the same bus, whose GUI manager has no layouts. The fixture's own screen
    // stays subscribed, so both receive the three messages that follow.
    QXGUILoadingScreenListener const bare(mBus, empty, mFiles, mInstances, mRandom, mRanks);
    mLayout.commands.clear();
    mBus.dispatchMessage(ZKUMessage(QXMessageTypes::ActivateLoadingScreen));
    showHint("Exhibit");
    mBus.dispatchMessage(ZKUBoolMessage(QXMessageTypes::ShowSavingGameMessage, false));
    // The four are one "updateUI" for the activation, "displayLoadMessage" and "updateUI" for the
    // hint, and one saving notice, as the layout is still marked open. A command from the bare
    // screen would raise the count.
    EXPECT_EQ(mLayout.commands.size(), 4u) << "only the screen with the layout sends";
}

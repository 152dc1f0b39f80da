/*
 * The tests ask an animal's thought bubble controller for bubbles and read the requests that reach
 * the tool-well panel as lines of text. What a bubble shows depends on the top need and dirt of
 * the animal, the inventory, the locked items, the food the player carries and where the head
 * falls on screen; the fixture holds each of these so a test can change one at a time. Messages on
 * the bus show or hide a bubble, open the tool well and report carried objects, while the
 * controller's update lets time pass. Food is asked for only after ActivateToolWellScreen, so the
 * food tests send that first.
 */
#include "InnerStateTestSupport.h"
#include "ai/JVRThoughtBubbleController.h"
#include "core/math/ZKUVector2.h"
#include "core/message/ZKUEntityHandleMessage.h"
#include "entity/render/ZKWorldToScreenCalculator.h"
#include "logic/progress/IZKUnlockable.h"
#include "logic/progress/ZKAUnlockManager.h"
#include "resource/IZKCurrentSettingPropertyMapFetcher.h"
#include "resource/ZKATokenConstants.h"
#include "ui/message/ZKGUIMessage.h"
#include "ui/message/ZKUIMessageTypeRegistry.h"
#include "ui/message/ZKUIMessageVals.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace
{
// Whatever the world position, the head appears at the point a test has set. Coordinates from 0 to
// 1 are on screen.
class BubbleTestScreen : public ZKWorldToScreenCalculator
{
public:
    void getUniScreenPosFromWorldPos(ZKUVector3 const&, ZKUVector2& screen) const override { screen = head; }
    ZKUVector2 head{0.5f, 0.25f};
};

class BubbleTestSetting : public IZKCurrentSettingPropertyMapFetcher
{
public:
    ZKURefCountedConstPtr<IZKPropertyMap> getSettingData() const override { return nullptr; }
    ZKURefCountedConstPtr<IZKPropertyMap> getIndirectData(ZKPropertyKey const& key) const override
    {
        // Only the inventory key has data. The fixture fills it in after building the controller,
        // which therefore cannot rely on it during construction.
        return key == kInventoryResourceToken ? inventory : nullptr;
    }
    bool isNursery() const override { return false; }
    ZKURefCountedConstPtr<IZKPropertyMap> inventory;
};

// It stays locked for the whole test, since unlock does nothing. Its ID is the one the hose's
// inventory entry names, which is what keeps the hose out of a bubble.
class BubbleTestLocked : public IZKUnlockable
{
public:
    ZKIdentifier const& getID() const override { return mId; }
    ZKIdentifier const& getRequirement() const override { return mNone; }
    ZKStringToken const& getLocID() const override { return mLoc; }
    unsigned int getCost() const override { return 0; }
    bool isUnlocked() const override { return false; }
    void unlock() override {}
    void reset() override {}

private:
    ZKIdentifier mId{ZKStringToken("HoseUnlock")};
    ZKIdentifier mNone;
    ZKStringToken mLoc;
};

// "<function> <icon> <tool>" for each request to the tool-well panel.
class BubbleTestPanel : public ZKUListener
{
public:
    explicit BubbleTestPanel(IZKUMessageHandler& bus) : ZKUListener(bus)
    {
        // The message type must be registered before this subscription, so the fixture creates the
        // panel after the registry has run.
        bus.subscribeToMessage(ZKUIMessageVals::ForceGUIAction, this);
    }
    void processMessage(ZKUMessage const& message) override
    {
        auto const& gui = static_cast<ZKGUIMessage const&>(message);
        ZKURefCountedPtr<IZKPropertyMap> const action = gui.getVal();
        std::string line = std::string(gui.getGUILayoutName().getStr().c_str()) + " " +
                           action->getString(kGUIActionToForceToken).c_str();
        ZKURefCountedPtr<IZKPropertyVector> const parameters = action->getPropertyVector(kGUIActionToForceParametersToken);
        // A request to show a bubble carries seven parameters, of which the icon is at index 1 and
        // the tool at index 6. A hide request has another count and leaves just the layout and
        // function names. Food has no tool, so its line ends in a space, as in "showThoughtBubble
        // icon_apple ".
        if (parameters->size() == 7)
        {
            line += std::string(" ") + (*parameters)[1]->get<ZKStringToken>().getStr().c_str() + " " +
                    (*parameters)[6]->get<ZKIdentifier>().getToken().getStr().c_str();
        }
        lines.push_back(line);
    }
    std::vector<std::string> lines;
};

class JVRThoughtBubbleControllerTest : public AITest
{
protected:
    JVRThoughtBubbleControllerTest()
    {
        ZKUIMessageTypeRegistry().registerMessageTypes(ZKUMessageTypeManager::getMessageTypeManager());
        mPanel = std::make_unique<BubbleTestPanel>(mBus);
        mUnlocks.addUnlockable(new BubbleTestLocked);
        Map const own = newMap();
        own->setProperty(kHungerNeedToken, 0.2f, kAllocBucketGeneral);
        own->setProperty(kPlayNeedToken, 0.2f, kAllocBucketGeneral);
        // Hunger is the top need unless a test changes it, so a plain show asks for food.
        own->setProperty(kTopNeedToken, ZKNeedTypeEnum::kHunger, kAllocBucketGeneral);
        IZKEntity& entity = animal(70, "Tapir", newMap(), new AITestBehaviorComponent, own);
        Vector const cleaning = vector();
        // Both tools can clean this animal, but the hose is locked, so the brush is the one left
        // to ask for.
        for (char const* tool : {"hose", "brush"})
        {
            append(cleaning, kPropertyType_Identifier, ZKIdentifier(ZKStringToken(tool)));
        }
        entity.setProperty(kPotentialToolsForCleaningToken, cleaning, kAllocBucketGeneral);
        mAnimal = &entity;
        mTable = &tableOf(entity);
        mBubbles = std::make_unique<JVRThoughtBubbleController>(mBus, mClock, mUnlocks, ZKEntityHandle(&entity, &mManager),
                                                                *mTable, mScreen, mSetting);
        mSetting.inventory = inventory();
    }
    // An argument left null leaves its key out of the map instead of storing an empty value, so
    // food entries have no tool ID and tool entries no template.
    Map entry(char const* icon, char const* templateName, char const* tool = nullptr,
                     char const* unlockable = nullptr) const
    {
        Map map = newMap();
        map->setProperty(kPlayerInventoryItemIconToken, ZKString(icon), kAllocBucketGeneral);
        if (templateName != nullptr)
        {
            map->setProperty(kPlayerInventoryItemTemplateToken, ZKString(templateName), kAllocBucketGeneral);
        }
        if (tool != nullptr)
        {
            map->setProperty(kToolIDToken, ZKIdentifier(ZKStringToken(tool)), kAllocBucketGeneral);
        }
        if (unlockable != nullptr)
        {
            map->setProperty(kUnlockableIDToken, ZKIdentifier(ZKStringToken(unlockable)), kAllocBucketGeneral);
        }
        return map;
    }
    // Four foods, of which two may be shown: the third is hidden from the inventory and the fourth
    // is barred from bubbles. The foods a test may expect are therefore apple and hay.
    Map inventory() const
    {
        Vector const food = vector();
        push(food, entry("icon_apple", "Food/Apple"));
        push(food, entry("icon_hay", "Food/Hay"));
        Map const hidden = entry("icon_hidden", "Food/Hidden");
        hidden->setProperty(kShownInInventoryToken, false, kAllocBucketGeneral);
        push(food, hidden);
        Map const barred = entry("icon_barred", "Food/Barred");
        barred->setProperty(kDisqualifyInventoryItemFromThoughtBubbleToken, true, kAllocBucketGeneral);
        push(food, barred);
        Vector const tools = vector();
        push(tools, entry("icon_hose", nullptr, "hose", "HoseUnlock"));
        push(tools, entry("icon_brush", nullptr, "brush"));
        Map map = newMap();
        map->setProperty(kPlayerInventoryFoodToken, food, kAllocBucketGeneral);
        map->setProperty(kPlayerInventoryToolsToken, tools, kAllocBucketGeneral);
        return map;
    }
    void show() { mBus.dispatchTargetedMessage(70, ZKUMessage(JVRMsg::ShowThoughtBubble)); }
    void seconds(float s)
    {
        // Stops at the first step that reaches s, so at least s seconds pass, in whole steps. The
        // delta must be above zero or the loop does not end.
        for (float t = 0.0f; t < s; t += mClock.delta)
        {
            mBubbles->update();
        }
    }
    // Writes into the variable table the controller was built with, so the next show sees the new
    // need.
    void topNeed(ZKNeedTypeEnum::eNeedTypeEnum need) { mTable->setProperty(kTopNeedToken, need, kAllocBucketGeneral); }
    IZKEntity& carriedFood(char const* name)
    {
        Map map = description(900, "Carried");
        // The description is the same text as the template of an inventory entry, such as
        // "Food/Apple"; that is what ties the carried object to the food the animal wants.
        map->setProperty(kDescriptionToken, ZKStringToken(name), kAllocBucketGeneral);
        ZKURefCountedPtr<ZKEntity> const object = build(map);
        // The manager adopts the object, so the returned reference outlives the local pointer. The
        // object has the fixed number 900, so one carried food per test is what this allows for.
        mManager.adopt(object);
        mManager.addEntityToWorld(*object);
        mBus.dispatchMessage(ZKUEntityHandleMessage(ZKUMsg::ObjectPickedUp, ZKEntityHandle(object.get(), &mManager)));
        return *object;
    }

    InnerStateClock mClock;
    ZKATokenConstants mTokenConstants;
    // Built with the bus and the token constants, so it must stay declared after the constants.
    ZKAUnlockManager mUnlocks{mBus, mTokenConstants, mErrors};
    BubbleTestScreen mScreen;
    BubbleTestSetting mSetting;
    // Made once the panel's message types are registered.
    std::unique_ptr<BubbleTestPanel> mPanel;
    IZKEntity* mAnimal = nullptr;
    IZKPropertyMap* mTable = nullptr;
    std::unique_ptr<JVRThoughtBubbleController> mBubbles;
};

TEST_F(JVRThoughtBubbleControllerTest, TheBubbleShowsAShownItemForTheTopNeedAndRepeatsItWithinTenSeconds)
{
    // Before the tool well opens there is no food to ask for; sleep needs none.
    show();
    EXPECT_TRUE(mPanel->lines.empty());
    topNeed(ZKNeedTypeEnum::kRest);
    show();
    EXPECT_EQ(mPanel->lines, std::vector<std::string>{"ToolWellPanel showThoughtBubble icon_sleep.gfx sleep"});

    mBus.dispatchMessage(ZKUMessage(ZKAMsg::ActivateToolWellScreen));
    topNeed(ZKNeedTypeEnum::kHunger);
    std::set<std::string> shown;
    // The choice between apple and hay may differ from round to round, so several rounds give a
    // forbidden entry a chance to turn up.
    for (int round = 0; round < 12; ++round)
    {
        mPanel->lines.clear();
        show();
        // Five seconds keep the second bubble inside the repeat window. The 5.5 at the end of the
        // round make 10.5 s from its first bubble, so the next round may choose afresh.
        seconds(5.0f);
        show();
        ASSERT_EQ(mPanel->lines.size(), 2u);
        EXPECT_EQ(mPanel->lines[0], mPanel->lines[1]) << "the same item again within ten seconds";
        shown.insert(mPanel->lines[0]);
        seconds(5.5f);
    }
    // Never an entry hidden from the inventory or barred from bubbles.
    EXPECT_TRUE(std::ranges::includes(std::set<std::string>{"ToolWellPanel showThoughtBubble icon_apple ",
                                                            "ToolWellPanel showThoughtBubble icon_hay "},
                                      shown));

    mBus.dispatchTargetedMessage(70, ZKUMessage(JVRMsg::HideThoughtBubble));
    // Hiding needs no item, so the line has no icon or tool.
    EXPECT_EQ(mPanel->lines.back(), "ToolWellPanel hideThoughtBubble");
}

TEST_F(JVRThoughtBubbleControllerTest, AHeadOffScreenShowsNothingAndADirtyAnimalAsksForAnUnlockedCleaningTool)
{
    mBus.dispatchMessage(ZKUMessage(ZKAMsg::ActivateToolWellScreen));
    // One point beyond the right edge, one beyond the edge at 0 and one with both coordinates
    // below 0: a single coordinate outside the range is enough to stop the bubble.
    for (ZKUVector2 const off : {ZKUVector2(1.2f, 0.5f), ZKUVector2(0.5f, -0.1f), ZKUVector2(-1.0f, -1.0f)})
    {
        mScreen.head = off;
        show();
    }
    EXPECT_TRUE(mPanel->lines.empty());

    mScreen.head = ZKUVector2(0.5f, 0.5f);
    // Hunger is still the top need here, so the brush in the result also shows that dirt at this
    // level goes before food.
    mAnimal->setProperty(kPctDirtyToken, 0.8f, kAllocBucketGeneral);
    show();
    // The hose is locked: the brush.
    EXPECT_EQ(mPanel->lines, std::vector<std::string>{"ToolWellPanel showThoughtBubble icon_brush brush"});
}

TEST_F(JVRThoughtBubbleControllerTest, AWantedFoodThePlayerCarriesIsAskedForOnlyWhenTheNeedHasJustChanged)
{
    mBus.dispatchMessage(ZKUMessage(ZKAMsg::ActivateToolWellScreen));
    IZKEntity& apple = carriedFood("Food/Apple");
    // The top need has just become hunger: exactly the carried food.
    show();
    // Hay is available too, but with the need just changed the carried food is the only choice, so
    // the exact line can be compared.
    EXPECT_EQ(mPanel->lines, std::vector<std::string>{"ToolWellPanel showThoughtBubble icon_apple "});
    // Later, with the need unchanged, the player already brings it: no bubble.
    seconds(10.5f);
    // More than ten seconds have passed, so the silence is not an effect of the repeat window.
    show();
    EXPECT_EQ(mPanel->lines.size(), 1u);
    // Put down, it is asked for among the rest again.
    mBus.dispatchMessage(ZKUEntityHandleMessage(ZKUMsg::ObjectPutDown, ZKEntityHandle(&apple, &mManager)));
    show();
    // Apple and hay are both possible now, so the number of requests is checked and not the item.
    EXPECT_EQ(mPanel->lines.size(), 2u);
}
} // namespace

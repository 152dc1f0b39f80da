/*
 * Checks how an animal's hunger, play and rest rise, fall and turn into hearts, trust and reports.
 * Most tests call needs() first, since it builds the animal, its message log and the controller
 * that variable(), perceive() and send() then work on; each call replaces the ones before. A test
 * then sets variables or puts an object in a perception slot, triggers the controller by a message
 * or update(), and reads the outcome from the animal's variable table, the log, the graph and the
 * report lines. The drift and priority tests build their own objects instead.
 */
#include "InnerStateTestSupport.h"
#include "ai/JVRNeed.h"
#include "ai/JVRNeedsController.h"
#include "entity/IZKAEntityGroupIDDataFactory.h"
#include "entity/ZKAEntityGroupIDMapper.h"
#include "entity/ZKPerceptionInfo.h"
#include "logic/AllocationCounter.h"
#include "support/HostAllocations.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace
{
// Files a group per element: its "EntityGroupID" holds the element's "DescriptionName".
class NeedsTestGroups : public IZKAEntityGroupIDDataFactory
{
public:
    // Returns the group's id through the out parameter and its data as a raw pointer this factory
    // keeps no hold of. Each data object gets a single description name.
    ZKAEntityGroupIDData* createGroupData(IZKPropertyMap const& element, ZKIdentifier& id) override
    {
        id = ZKIdentifier(element.getStringToken(kEntityGroupIDToken, ZKStringToken::sEmptyString));
        auto* const data = new (kAllocBucketGeneral) ZKAEntityGroupIDData;
        data->getEntityDescriptionNames().push_back(element.getUnicodeString(kDescriptionNameToken, ZKUnicodeString::kEmpty));
        return data;
    }
};

class JVRNeedsControllerTest : public AITest
{
protected:
    using Values = std::initializer_list<std::pair<ZKPropertyKey const*, float>>;

    JVRNeedsControllerTest() { mGroups.addGroupDataToMap(*groupsConfig()); }

    Map floats(Values values) const
    {
        Map map = newMap();
        for (auto const& [key, value] : values)
        {
            map->setProperty(*key, value, kAllocBucketGeneral);
        }
        return map;
    }
    // Hunger, play and rest start at the given values and stay (no drift); family adds tuning.
    JVRNeedsController& needs(float hunger, float play, float rest, Values tuning = {}, int pettingHearts = 1)
    {
        Map const family = floats(tuning);
        family->setProperty(kbaselinePettingHeartsToken, pettingHearts, kAllocBucketGeneral);
        for (auto const& [key, value] : Values{{&kprimaryNeedStartingValueToken, hunger},
                                               {&ksecondaryNeedStartingValueToken, play},
                                               {&kprimaryNeedBaselineValueToken, hunger},
                                               {&ksecondaryNeedBaselineValueToken, play}})
        {
            // A value from the tuning wins; only keys still missing get the hunger or play given.
            // Hunger takes the primary pair and play the secondary one, so this animal's priority
            // need is hunger.
            if (!family->getPropertyPointerConst<float>(*key))
            {
                family->setProperty(*key, value, kAllocBucketGeneral);
            }
        }
        // Each animal gets a GUID of its own, so messages targeted at it do not reach the
        // controller of an earlier one. The step is added to the last GUID used, objects from
        // perceive() included, so no number comes up twice.
        mGUID += 10;
        mLog = std::make_unique<InnerStateLog>(mBus, mGUID);
        mGraph = new InnerStateGraph;
        IZKEntity& entity = animal(mGUID, "Tapir", family, mGraph);
        Vector const favourites = vector();
        // Both groups hold Food/Apple in groupsConfig(), so one apple matches two favourites;
        // Food/Hay is in no group at all.
        for (char const* group : {"Fruit", "Sweets"})
        {
            Map entry = newMap();
            entry->setProperty(kFavoriteObjectToken, ZKIdentifier(ZKStringToken(group)), kAllocBucketGeneral);
            push(favourites, entry);
        }
        entity.setProperty(kFavoritesListToken, favourites, kAllocBucketGeneral);
        mAnimal = ZKEntityHandle(&entity, &mManager);
        mTable = &tableOf(entity);
        mController = std::make_unique<JVRNeedsController>(mBus, mAnimal, mClock, *mTable, &mGroups, mErrors, &reports);
        // The third need (rest) set after construction, so that each test chooses all three.
        *mTable->getPropertyPointer<float>(kRestNeedToken) = rest;
        return *mController;
    }
    // Gives the live value in the animal's table, so assigning to it changes what the controller
    // works with. The key must already hold a float there, since the pointer is used without a
    // test for null.
    float& variable(ZKPropertyKey const& key) { return *mTable->getPropertyPointer<float>(key); }
    // A food (or toy) in the slot, with its properties.
    IZKEntity& perceive(ePerceptionInfoTypes slot, char16_t const* description, Values values)
    {
        Map map = floats(values);
        map->setProperty(kDescriptionNameToken, ZKUnicodeString(description), kAllocBucketGeneral);
        map->setProperty(kGUIDToken, ++mGUID, kAllocBucketGeneral);
        ZKURefCountedPtr<ZKEntity> const object = build(map);
        mManager.adopt(object);
        mManager.addEntityToWorld(*object);
        // The slot gets a bare pointer, so the record has to be owned here. Holding it by
        // unique_ptr keeps its address when the vector grows, and back() is the record a test may
        // still fill in, as the sleep test does.
        mRecords.push_back(std::make_unique<ZKPerceptionInfo>(ZKEntityHandle(object.get(), &mManager), nullptr, mClock));
        perception().setPerceptionInfo(slot, mRecords.back().get());
        return *object;
    }
    ZKPerceptionInfoContainer& perception()
    {
        return **mAnimal.getConst()->getCheckedPointer<ZKURefCountedPtr<ZKPerceptionInfoContainer>>(
            kPerceptionInfoContainerToken);
    }
    void send(unsigned int type) { mBus.dispatchTargetedMessage(mAnimal.getGUID(), ZKUMessage(type)); }
    void sendMap(unsigned int type, Map const& map, bool targeted = true)
    {
        ZKPropertyMapMessage const message(type, map);
        targeted ? mBus.dispatchTargetedMessage(mAnimal.getGUID(), message) : mBus.dispatchMessage(message);
    }
    Map groupsConfig() const
    {
        Vector list = vector();
        for (auto const& [group, name] : {std::pair{"Fruit", u"Food/Apple"}, std::pair{"Sweets", u"Food/Apple"},
                                          std::pair{"Toys", u"Toys/Ball"}})
        {
            Map element = newMap();
            element->setProperty(kEntityGroupIDToken, ZKStringToken(group), kAllocBucketGeneral);
            element->setProperty(kDescriptionNameToken, ZKUnicodeString(name), kAllocBucketGeneral);
            push(list, element);
        }
        Map config = newMap();
        config->setProperty(kEntityGroupIDToDescMapToken, list, kAllocBucketGeneral);
        return config;
    }

    InnerStateClock mClock;
    NullResourceManager mResources;
    ZKAEntityGroupIDMapper mGroups{mResources, new NeedsTestGroups};
    unsigned int mGUID = 0;
    // The latest animal's graph (the animal holds it), log and records.
    InnerStateGraph* mGraph = nullptr;
    ZKEntityHandle mAnimal;
    IZKPropertyMap* mTable = nullptr;
    std::unique_ptr<InnerStateLog> mLog;
    std::vector<std::unique_ptr<ZKPerceptionInfo>> mRecords;
    // Declared last and so destroyed first, while the clock, the groups and the animal handle it
    // was built with still exist.
    std::unique_ptr<JVRNeedsController> mController;
};

TEST_F(JVRNeedsControllerTest, ANeedDriftsTowardItsRestValueAndStopsOnIt)
{
    struct Case
    {
        float value;
        float rate;
        float seconds;
        float expected;
    } const cases[] = {
        {0.505f, 1.0f, 1.0f, 0.505f}, // within 0.0055 of rest: stays
        {0.506f, 1.0f, 1.0f, 0.5f},   // moves and stops exactly on rest, never past it
        {0.494f, 1.0f, 1.0f, 0.5f},   // the same from below
        {0.2f, 0.1f, 1.0f, 0.3f},     // ten frames of 0.1 s at 0.1 a second
        {0.9f, 0.1f, 1.0f, 0.8f},
    };
    for (Case const& c : cases)
    {
        float value = c.value;
        JVRNeed need(mClock, 0.5f, c.rate, value);
        // Adding 0.5 before the cut rounds to the nearest whole count; a quotient a hair under 10
        // would otherwise lose a frame and leave 0.2 at 0.29.
        for (int frame = 0; frame < static_cast<int>(c.seconds / mClock.delta + 0.5f); ++frame)
        {
            need.update();
        }
        EXPECT_FLOAT_EQ(value, c.expected) << c.value;
    }
}

// The personality number picks which need gets the primary values: 0 play, 1 hunger, 2 rest; the
// other two get the secondary ones. The unknown 7 is stored as 1 and reported. No update() runs,
// so everything checked here is done by building the controller.
TEST_F(JVRNeedsControllerTest, ThePriorityNeedTakesThePrimaryValuesAndAnUnknownPersonalityCountsAsHunger)
{
    struct Case
    {
        unsigned int personality;
        char const* primary;
        bool reported;
    } const cases[] = {{0, "PlayNeed", false}, {1, "HungerNeed", false}, {2, "RestNeed", false}, {7, "HungerNeed", true}};
    for (Case const& c : cases)
    {
        mErrors.reports.clear();
        // Primary starts at 0.9 and rests at 0.9; secondary needs at 0.1.
        Map const family = floats({{&kprimaryNeedStartingValueToken, 0.9f},
                                   {&kprimaryNeedBaselineValueToken, 0.9f},
                                   {&ksecondaryNeedStartingValueToken, 0.1f},
                                   {&ksecondaryNeedBaselineValueToken, 0.1f}});
        IZKEntity& entity = animal(1000 + c.personality, "Tapir", family);
        // The personality has to be on the entity before the controller is built, as nothing after
        // that would apply it here.
        entity.setProperty(kPersonalityNeedsToken, c.personality, kAllocBucketGeneral);
        ZKEntityHandle const handle(&entity, &mManager);
        JVRNeedsController const controller(mBus, handle, mClock, tableOf(entity), nullptr, mErrors, nullptr);
        IZKPropertyMap const& table = tableOf(entity);
        for (ZKPropertyKey const* key : {&kHungerNeedToken, &kPlayNeedToken, &kRestNeedToken})
        {
            EXPECT_FLOAT_EQ(table.getFloat(*key), key->getToken() == ZKStringToken(c.primary) ? 0.9f : 0.1f)
                << c.personality << " " << key->getToken().getStr().c_str();
        }
        EXPECT_EQ(table.getUnsignedInt(kPersonalityPriorityNeedToken), c.reported ? 1u : c.personality);
        EXPECT_EQ(std::ranges::count_if(mErrors.reports,
                                        [](std::string const& r) { return r.find("\"PersonalityNeeds\" 7") != std::string::npos; }),
                  c.reported ? 1 : 0);
        // The family's values stay the family's: the needs live in the animal's own variables.
        EXPECT_EQ(family->getPropertyPointerConst<float>(kHungerNeedToken), nullptr);
    }
}

// Ties go by a fixed order: three needs at 0.6 give hunger, and rest beats play when those two
// tie. A higher play wins even by 0.01, since the cases start with no top need. The graph numbers
// are play 0, hunger 1, rest 2, the same as the personalities above.
TEST_F(JVRNeedsControllerTest, TheTopNeedGoesHungerBeforeRestBeforePlayAndNeedsALeadToChange)
{
    struct Case
    {
        float hunger, play, rest;
        ZKNeedTypeEnum::eNeedTypeEnum top;
        int graph;
    } const cases[] = {
        {0.6f, 0.6f, 0.6f, ZKNeedTypeEnum::kHunger, 1},
        {0.5f, 0.6f, 0.6f, ZKNeedTypeEnum::kRest, 2},
        {0.5f, 0.61f, 0.6f, ZKNeedTypeEnum::kPlay, 0},
    };
    for (Case const& c : cases)
    {
        needs(0.0f, 0.0f, 0.0f);
        variable(kHungerNeedToken) = c.hunger;
        variable(kPlayNeedToken) = c.play;
        variable(kRestNeedToken) = c.rest;
        // Building the controller already settles on a top need; clearing it leaves the choice to
        // the values alone, with no lead to overcome.
        mTable->setProperty(kTopNeedToken, ZKNeedTypeEnum::kNone, kAllocBucketGeneral);
        send(JVRMsg::ReevaluateNeeds);
        EXPECT_EQ(mTable->getPropertyConst<ZKNeedTypeEnum::eNeedTypeEnum>(kTopNeedToken), c.top) << c.hunger;
        EXPECT_EQ(mGraph->ints["TopNeed"], c.graph);
    }

    // Hunger on top at 0.50: a rival at 0.54 does not take over, one at 0.56 does.
    needs(0.5f, 0.0f, 0.0f);
    ASSERT_EQ(mTable->getPropertyConst<ZKNeedTypeEnum::eNeedTypeEnum>(kTopNeedToken), ZKNeedTypeEnum::kHunger);
    // A lead of 0.04 over the present top need is too small, while 0.06 below is enough, so two
    // needs close together do not keep swapping places.
    variable(kRestNeedToken) = 0.54f;
    send(JVRMsg::ReevaluateNeeds);
    EXPECT_EQ(mTable->getPropertyConst<ZKNeedTypeEnum::eNeedTypeEnum>(kTopNeedToken), ZKNeedTypeEnum::kHunger);
    variable(kRestNeedToken) = 0.56f;
    send(JVRMsg::ReevaluateNeeds);
    EXPECT_EQ(mTable->getPropertyConst<ZKNeedTypeEnum::eNeedTypeEnum>(kTopNeedToken), ZKNeedTypeEnum::kRest);
    EXPECT_EQ(std::ranges::count(reports.lines, "AI Tapir: top need Rest (Hunger 0.50 Play 0.00 Rest 0.56)"), 1);
}

TEST_F(JVRNeedsControllerTest, ACriticalTopNeedIsToldOnceEachWay)
{
    JVRNeedsController& controller = needs(0.74f, 0.0f, 0.0f);
    // The values climb over 0.75 and come back under it. The message marks the crossing, not the
    // state: the climb sends one true however many frames stay above, and the fall sends one
    // false.
    for (float const hunger : {0.74f, 0.75f, 0.8f, 0.8f, 0.7499f, 0.7f})
    {
        variable(kHungerNeedToken) = hunger;
        // Rest values equal to the values: no drift between the steps.
        controller.update();
    }
    EXPECT_EQ(mLog->lines, (std::vector<std::string>{"TopNeedIsCritical true", "TopNeedIsCritical false"}));
    EXPECT_EQ(std::ranges::count(reports.lines, "AI Tapir: TopNeedIsCritical true"), 1);
}

// Hunger is the priority need here. Starting from 0.5, +0.1 becomes +0.2 and -0.1 becomes -0.05;
// for play the factors come out the other way round, +0.05 and -0.2. With this tuning the priority
// need rises faster and falls more slowly than the others.
TEST_F(JVRNeedsControllerTest, AdjustingUsesThePersonalityMultipliersAndAMissingVariableAdjustsByNothing)
{
    struct Case
    {
        ZKNeedTypeEnum::eNeedTypeEnum need;
        float amount;
        float expected;
    } const cases[] = {
        {ZKNeedTypeEnum::kHunger, 0.1f, 0.7f},   // priority, positive: × 2
        {ZKNeedTypeEnum::kHunger, -0.1f, 0.45f}, // priority, negative: × 0.5
        {ZKNeedTypeEnum::kPlay, 0.1f, 0.55f},    // other, positive: × 0.5
        {ZKNeedTypeEnum::kPlay, -0.1f, 0.3f},    // other, negative: × 2
    };
    for (Case const& c : cases)
    {
        needs(0.5f, 0.5f, 0.5f,
              {{&kpersonalityNeedAdjustPositiveMultiplierToken, 2.0f}, {&kpersonalityNeedAdjustNegativeMultiplierToken, 0.5f}});
        Map map = newMap();
        map->setProperty(kNeedToAdjustToken, c.need, kAllocBucketGeneral);
        map->setProperty(kVarValueFloatToken, c.amount, kAllocBucketGeneral);
        sendMap(JVRMsg::AdjustNeed, map);
        EXPECT_FLOAT_EQ(variable(c.need == ZKNeedTypeEnum::kHunger ? kHungerNeedToken : kPlayNeedToken), c.expected)
            << c.need << " " << c.amount;
    }
    Map map = newMap();
    map->setProperty(kNeedToAdjustToken, ZKNeedTypeEnum::kHunger, kAllocBucketGeneral);
    // The map names a variable the table lacks and also carries a plain 0.3. Hunger stays at 0.5,
    // so the named variable takes precedence even when missing: the amount is then 0, not the
    // plain value.
    map->setProperty(kNeedAdjustAmountToken, ZKPropertyKey(ZKStringToken("NoSuchVariable")), kAllocBucketGeneral);
    map->setProperty(kVarValueFloatToken, 0.3f, kAllocBucketGeneral);
    sendMap(JVRMsg::AdjustNeed, map);
    EXPECT_FLOAT_EQ(variable(kHungerNeedToken), 0.5f);
    sendMap(JVRMsg::AdjustNeed, nullptr);
    EXPECT_FLOAT_EQ(variable(kHungerNeedToken), 0.5f);

    // Setting takes the named variable, clamped.
    ZKPropertyKey const fullUp(ZKStringToken("FullUp"));
    // FullUp lies above the range on purpose: setting hunger to 1.4 must end at 1.0. The map is
    // reused, so its plain 0.3 is still there and must not be taken.
    mTable->setProperty(fullUp, 1.4f, kAllocBucketGeneral);
    map->setProperty(kNeedSetAmountToken, fullUp, kAllocBucketGeneral);
    sendMap(JVRMsg::SetNeed, map);
    EXPECT_FLOAT_EQ(variable(kHungerNeedToken), 1.0f);
}

// Hunger before the meal blends the minimum and maximum for hearts and trust alike: at 0.5, trust
// gains 0.5 × 0.0 + 0.5 × 0.2 = 0.1. The meal then lowers hunger by 0.4, stopping at 0.
TEST_F(JVRNeedsControllerTest, EatingPaysHeartsByHungerAndFavouritesMore)
{
    struct Case
    {
        char const* what;
        float hunger;
        char16_t const* food;
        float maxHearts;
        std::vector<std::string> sent;
    } const cases[] = {
        {"full hunger pays the maximum", 1.0f, u"Food/Hay", 5.0f,
         {"ParticleTriggerAtTransformEvent particles/HeartFeedback_High.psys", "EarnedHearts 5"}},
        {"no hunger pays the minimum, nothing", 0.0f, u"Food/Hay", 5.0f, {}},
        // floor(0.5 × 0 + 0.5 × 6) = 3 hearts, × 1.5 = 4; both groups discovered, once each.
        {"a favourite", 0.5f, u"Food/Apple", 6.0f,
         {"FavoriteDiscovered", "FavoriteDiscovered",
          "ParticleTriggerAtTransformEvent particles/HeartFeedback_Medium.psys", "EarnedHearts 4",
          "ParticleTriggerAtTransformEvent particles/Particle_animal_Favorite.psys",
          "PlaySoundFromEntity Play_UI_Part_Animal_Favorite"}},
    };
    for (Case const& c : cases)
    {
        needs(c.hunger, 0.0f, 0.0f,
              {{&kfavoritesHeartMultiplierToken, 1.5f},
               {&kminHungerEatTrustIncreaseToken, 0.0f},
               {&kmaxHungerEatTrustIncreaseToken, 0.2f}});
        variable(kTrustToken) = 0.5f;
        perceive(ePerceptionInfo_Food, c.food,
                 {{&kEatHungerAdjustmentToken, -0.4f}, {&kMaxHungerEatHeartsToken, c.maxHearts}});
        mLog->lines.clear();
        send(ZKAMsg::FoodBeingEaten);
        EXPECT_EQ(mLog->lines, c.sent) << c.what;
        EXPECT_FLOAT_EQ(variable(kTrustToken), 0.5f + c.hunger * 0.2f) << c.what;
        EXPECT_FLOAT_EQ(variable(kHungerNeedToken), std::max(0.0f, c.hunger - 0.4f)) << c.what;
    }
    // The favourite is discovered once: eating it again tells nobody.
    mLog->lines.clear();
    // This is still the animal of the last case, with the apple in its slot and both groups
    // discovered.
    send(ZKAMsg::FoodBeingEaten);
    EXPECT_EQ(std::ranges::count(mLog->lines, "FavoriteDiscovered"), 0);
    // Once eaten, the attachment goes and the default post-eating reaction follows.
    mLog->lines.clear();
    send(ZKAMsg::FoodEaten);
    EXPECT_EQ(mLog->lines, (std::vector<std::string>{"AttachmentCleanup", "TriggerReaction ForceSolicit"}));
}

TEST_F(JVRNeedsControllerTest, PettingPaysAboveCuriousTrustUnlessTheScannerIsOn)
{
    needs(0.0f, 0.0f, 0.4f, {}, 5);
    variable(kTrustToken) = 0.7f;
    send(ZKAMsg::PettingCycleComplete);
    EXPECT_TRUE(mLog->lines.empty());
    EXPECT_FLOAT_EQ(variable(kRestNeedToken), 0.4f);

    variable(kTrustToken) = 0.71f;
    // Trust is now high enough, so the scanner is the only reason for the silence that follows.
    // Its state comes by a broadcast, not by a message to this animal.
    mBus.dispatchMessage(ZKUMessage(JVRMsg::ScannerActivated));
    send(ZKAMsg::PettingCycleComplete);
    EXPECT_TRUE(mLog->lines.empty());

    mBus.dispatchMessage(ZKUMessage(JVRMsg::ScannerDeactivated));
    send(ZKAMsg::PettingCycleComplete);
    // 5 × (1 - 0.4) = 3 hearts; rest rises by 0.05.
    EXPECT_EQ(mLog->lines, (std::vector<std::string>{"ParticleTriggerAtTransformEvent particles/HeartFeedback_Medium.psys",
                                                    "EarnedHearts 3"}));
    // There is a single rise in spite of three cycles: the two refused ones added nothing. The
    // hearts use rest as it was before the rise; with 0.45 the sum would be 5 × 0.55 = 2.75.
    EXPECT_FLOAT_EQ(variable(kRestNeedToken), 0.45f);
}

// The trust range is the animal's own tuning, so trust reaches 0.4 in both rounds. The toy
// supplies the play adjustment; without one the play need stays at 0.5 and no hearts are sent.
TEST_F(JVRNeedsControllerTest, PlayRaisesTrustEvenWithoutAToyAndAToyPaysByThePlayNeed)
{
    for (bool const toy : {false, true})
    {
        needs(0.0f, 0.5f, 0.0f, {{&kminPlayTrustIncreaseToken, 0.1f}, {&kmaxPlayTrustIncreaseToken, 0.3f}});
        variable(kTrustToken) = 0.2f;
        if (toy)
        {
            perceive(ePerceptionInfo_Toy, u"Toys/Ball", {{&kPlayPlayAdjustmentToken, -0.3f}});
        }
        send(ZKAMsg::PlayComplete);
        // 0.2 + 0.5 × 0.1 + 0.5 × 0.3; floor(0.5 × 2) = 1 heart with a toy.
        EXPECT_FLOAT_EQ(variable(kTrustToken), 0.4f) << toy;
        EXPECT_FLOAT_EQ(variable(kPlayNeedToken), toy ? 0.2f : 0.5f);
        std::vector<std::string> const paid{"ParticleTriggerAtTransformEvent particles/HeartFeedback_Medium.psys",
                                            "EarnedHearts 1"};
        EXPECT_EQ(mLog->lines, toy ? paid : std::vector<std::string>());
    }
}

// Rest falls from 0.5 to 0.3 first, and this new value is held against the minimum: 0.3 fails 0.4,
// although the old 0.5 would have passed, and passes 0.2. The rest need drops in both cases; only
// trust, hearts and the performance depend on the minimum.
TEST_F(JVRNeedsControllerTest, ASleepCyclePaysOnlyWhenItLeavesEnoughRestNeed)
{
    struct Case
    {
        float minRest;
        std::vector<std::string> sent;
        float trust;
        char const* line;
    } const cases[] = {
        {0.4f, {}, 0.5f, "AI Tapir: sleep cycle (Rest 0.30, +0 hearts)"},
        // Quality 0.75: trust + 0.25 × 0.0 + 0.75 × 0.2, floor(0.75 × 4) = 3 hearts.
        {0.2f,
         {"StartPerformance", "ParticleTriggerAtTransformEvent particles/HeartFeedback_High.psys", "EarnedHearts 3"},
         0.65f, "AI Tapir: sleep cycle (Rest 0.30, +3 hearts)"},
    };
    for (Case const& c : cases)
    {
        needs(0.0f, 0.0f, 0.5f,
              {{&ksleepCycleCompleteRestNeedDeltaToken, -0.2f},
               {&ksleepCycleCompleteMinRestNeedForTrustIncreaseToken, c.minRest},
               {&ksleepCycleCompleteTrustIncreaseMaxToken, 0.2f},
               {&ksleepCycleCompleteHeartsIncreaseMaxToken, 4.0f}});
        variable(kTrustToken) = 0.5f;
        perceive(ePerceptionInfo_SleepPoint, u"Beds/Straw", {});
        Map const bed = floats({{&kQualityToken, 0.75f}});
        // Quality is read from the record's object parameters, not from the bed's own properties,
        // so it is set here once perceive() has made the record.
        mRecords.back()->objectParameters = bed;
        send(ZKAMsg::SleepCycleComplete);
        EXPECT_FLOAT_EQ(variable(kRestNeedToken), 0.3f) << c.minRest;
        // Three hearts come with the High effect here but with Medium in the petting test, so the
        // effect does not follow the count alone.
        EXPECT_EQ(mLog->lines, c.sent) << c.minRest;
        EXPECT_FLOAT_EQ(variable(kTrustToken), c.trust) << c.minRest;
        // The report counts the hearts paid, so the report's hearts add up to the economy's.
        EXPECT_EQ(std::ranges::count(reports.lines, c.line), 1) << c.minRest;
    }
}

TEST_F(JVRNeedsControllerTest, SteadyFramesAllocateNothing)
{
    JVRNeedsController& controller = needs(0.2f, 0.3f, 0.4f);
    variable(kHungerNeedToken) = 0.2f;
    // One update runs before counting, so anything a first frame sets up is left out and the fifty
    // frames below show the steady cost.
    controller.update();
    AllocationCounter const counter;
    unsigned long const host = hostAllocations();
    for (int frame = 0; frame < 50; ++frame)
    {
        controller.update();
    }
    EXPECT_EQ(counter.allocations(), 0u);
    EXPECT_EQ(hostAllocations(), host);
}
} // namespace

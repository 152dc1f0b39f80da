// An animal's variable table: its own variables over the setting, personality, family and species
// layers, in that order; writes reach the own layer only; "SetVariable" sets every animal's.
#include "ai/JVRVariableTable.h"
#include "AITestSupport.h"
#include "ai/JVRVariableTableController.h"
#include "core/message/ZKAMsg.h"
#include "property/value/ZKPropertyConstant.h"
#include "property/value/ZKPropertyMapMessage.h"

#include <gtest/gtest.h>

namespace
{
class JVRVariableTableTest : public AITest
{
protected:
    // Changes the given map in place and returns that same map, which lets calls nest to put
    // several keys into one layer.
    static Map with(Map map, char const* key, int value)
    {
        map->setProperty(ZKPropertyKey(ZKStringToken(key)), value, kAllocBucketGeneral);
        return map;
    }
    Map layer(char const* key, int value) const { return with(newMap(), key, value); }
    static int readInt(IZKPropertyMap const& table, char const* key)
    {
        // The default of -1 tells a missing key from a stored 0, which the "own" case depends on.
        return table.getInt(ZKPropertyKey(ZKStringToken(key)), -1);
    }
};

TEST_F(JVRVariableTableTest, LayersAnswerInTheirOrder)
{
    Map const byPersonality = newMap();
    byPersonality->setProperty(kPersonalityPlayfulToken, layer("p", 3), kAllocBucketGeneral);
    // The entry under the zero key serves an animal that has no personality; the
    // setting-and-personality map below has no such entry, so that animal falls through to lower
    // layers there.
    byPersonality->setProperty(ZKPropertyConstant::kZeroPropertyKey, layer("p", 9), kAllocBucketGeneral);
    Map const bySettingPersonality = newMap();
    bySettingPersonality->setProperty(kPersonalityPlayfulToken, layer("sp", 1), kAllocBucketGeneral);

    // The family gives 4 to each of its keys, so reading a 4 later means that no higher layer
    // answered.
    IZKEntity& playful = animal(1, "Playful", with(with(layer("f", 4), "p", 4), "sp", 4));
    IZKEntity& plain = animal(2, "Plain", with(with(layer("f", 4), "p", 4), "sp", 4));
    for (IZKEntity* entity : {&playful, &plain})
    {
        entity->setProperty(kPersonalityVariablesToken, byPersonality, kAllocBucketGeneral);
        entity->setProperty(kSettingPersonalityVariablesToken, bySettingPersonality, kAllocBucketGeneral);
        entity->setProperty(kSettingVariablesToken, with(layer("s", 2), "f", 2), kAllocBucketGeneral);
        entity->getPropertyMap(kAnimalVariablesToken)
            ->setProperty(ZKPropertyKey(ZKStringToken("a")), 5, kAllocBucketGeneral);
    }
    // The two animals share the same setting and personality maps, and this property is what makes
    // their answers differ.
    playful.setProperty(kPersonalityToken, kPersonalityPlayfulToken, kAllocBucketGeneral);
    ZKEntityHandle playfulHandle(&playful, &mManager);
    ZKEntityHandle plainHandle(&plain, &mManager);
    Map const playfulTable = mTables.create(playfulHandle);
    Map const plainTable = mTables.create(plainHandle);
    // Written through the entity after both tables exist; reading 0 back through the table shows
    // that it looks at this map live rather than at a copy taken on creation.
    playful.getPropertyMap(kEntityVariablesToken)
        ->setProperty(ZKPropertyKey(ZKStringToken("own")), 0, kAllocBucketGeneral);

    struct Case
    {
        char const* key;
        int playful;
        int plain;
    } const cases[] = {
        {"sp", 1, 4},              // setting-and-personality over everything below it; none under "zero"
        {"s", 2, 2},  {"f", 2, 2}, // setting over family
        {"p", 3, 9},               // personality: "zero" without "Personality"
        {"a", 5, 5},  {"own", 0, -1},
    };
    // For "sp" the playful animal finds 1 in the setting-and-personality layer, while the plain
    // one passes the setting and personality layers without a match and gets the family's 4. For
    // "own" the plain animal has no value in any layer and gets the default of -1.
    for (Case const& c : cases)
    {
        EXPECT_EQ(readInt(*playfulTable, c.key), c.playful) << c.key;
        EXPECT_EQ(readInt(*plainTable, c.key), c.plain) << c.key;
    }
    // The size counts the own layer alone, here the single "own" key, but empty() is false for the
    // plain animal although its size is 0. The two must not be used in place of each other.
    EXPECT_EQ(playfulTable->size(), 1u);
    EXPECT_EQ(plainTable->size(), 0u);
    EXPECT_FALSE(plainTable->empty());
    EXPECT_TRUE(playfulTable->getResourceName().getStr() == u"JVRVarTable");
    EXPECT_TRUE(static_cast<JVRVariableTable const&>(*playfulTable).getLayers().getResourceName().getStr() ==
                u"VariableTable");
}

TEST_F(JVRVariableTableTest, SetVariableWritesEveryAnimalsOwnLayerAndLeavesTheFamilyAlone)
{
    // Both animals are given this one map, so a write that went through to the family layer would
    // show in the last check on it.
    Map const family = newMap();
    family->setProperty(kIsInChallengeToken, false, kAllocBucketGeneral);
    IZKEntity& first = animal(1, "First", family);
    IZKEntity& second = animal(2, "Second", family);
    // Nothing calls the controllers directly; they have to stay alive during the dispatches below
    // to receive them.
    JVRVariableTableController const firstController(mBus, 1, tableOf(first), mErrors);
    JVRVariableTableController const secondController(mBus, 2, tableOf(second), mErrors);

    Map const set = newMap();
    // The message carries the name of the variable under one key and its new value under another,
    // chosen by the value's type.
    set->setProperty(kKeyToSetToken, kIsInChallengeToken, kAllocBucketGeneral);
    set->setProperty(kBoolValueToken, true, kAllocBucketGeneral);
    mBus.dispatchMessage(ZKPropertyMapMessage(ZKAMsg::SetVariable, set));
    Map const noKey = newMap();
    noKey->setProperty(kBoolValueToken, false, kAllocBucketGeneral);
    // A value without a key is reported by each of the two controllers and changes nothing, so the
    // flag stays true. The empty map that follows adds no report, which keeps the total at 2.
    mBus.dispatchMessage(ZKPropertyMapMessage(ZKAMsg::SetVariable, noKey));
    mBus.dispatchMessage(ZKPropertyMapMessage(ZKAMsg::SetVariable, newMap()));

    for (IZKEntity* entity : {&first, &second})
    {
        EXPECT_TRUE(tableOf(*entity).getBool(kIsInChallengeToken));
        // The default of false means that this passes only if the animal's own layer holds the
        // value.
        EXPECT_TRUE(entity->getPropertyMap(kEntityVariablesToken)->getBool(kIsInChallengeToken, false));
    }
    EXPECT_FALSE(family->getBool(kIsInChallengeToken));
    EXPECT_EQ(mErrors.reports.size(), 2u); // the map without "KeyToSet", once for each animal
}
} // namespace

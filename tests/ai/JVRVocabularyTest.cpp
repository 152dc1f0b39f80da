// The AI's message types and property keys: ids after the registry order, prototypes that data
// creates by name, and the key types the AI declares.
#include "ai/JVRInterestMessage.h"
#include "ai/JVRMessageTypeRegistry.h"
#include "ai/JVRMsg.h"
#include "ai/JVRPropKeys.h"
#include "ai/JVRRegisterPropertyTypes.h"
#include "ai/JVRSubscribedMessageCheck.h"
#include "core/message/MessageTestSupport.h"
#include "core/message/ZKAMessageTypeRegistry.h"
#include "core/message/ZKUBoolMessage.h"
#include "core/message/ZKUFloatMessage.h"
#include "core/message/ZKUMessageTypeRegistry.h"
#include "core/message/ZKUMsg.h"
#include "property/value/ZKPropertyMapMessage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace
{
class JVRVocabularyTest : public MessageTest
{
protected:
    // A message made from data: a map naming the type and nothing else.
    std::unique_ptr<ZKUMessage> fromMap(char const* type)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
        map->setProperty(ZKPropertyKey(ZKStringToken("type")), ZKStringToken(type), kAllocBucketGeneral);
        // The factory hands over a raw pointer that the caller must own; it is null when the type
        // has no prototype, so callers check before dereferencing.
        return std::unique_ptr<ZKUMessage>(ZKUMessageFactory::getMessageFactory()->createMessage(*map));
    }

    void registerAll()
    {
        // The engine's types are registered before the AI's, and the factory is filled last, once
        // the ids exist by which it can also be asked for a message.
        ZKUMessageTypeManager* const types = ZKUMessageTypeManager::getMessageTypeManager();
        ZKUMessageTypeRegistry().registerMessageTypes(types);
        mRegistry.registerMessageTypes(types);
        mRegistry.initMessageFactory(ZKUMessageFactory::getMessageFactory());
    }

    // Each test gets a new fixture and so a registry whose flags start out false, even though the
    // type constants outlive the test.
    JVRMessageTypeRegistry mRegistry;
};

TEST_F(JVRVocabularyTest, IdsFollowTheRegistryOrder)
{
    // The constants are the program's, set by whichever test registered first; the flags say
    // whether this registry has run.
    EXPECT_FALSE(mRegistry.typesRegistered());
    EXPECT_FALSE(mRegistry.factoryInitialised());
    registerAll();
    EXPECT_TRUE(mRegistry.typesRegistered());
    EXPECT_TRUE(mRegistry.factoryInitialised());
    // With 113 types numbered from 11000, the last id is 11000 + 112 = 11112, the one expected for
    // "ThrowItem".
    EXPECT_EQ(JVRMessageTypeRegistry::getTypeCount(), 113u);
    struct Case
    {
        char const* name;
        // Held by reference, so the comparison reads the constant itself and not a copy made when
        // the table was filled.
        unsigned int const& constant;
        unsigned int id;
    } const cases[] = {
        {"JVRObjectOvertakes", JVRMsg::ObjectOvertakes, 11000},
        {"JVRResetAI", JVRMsg::ResetAI, 11045},
        {"JVRCollisionDetected", JVRMsg::CollisionDetected, 11044},
        {"WorldWasTouched", JVRMsg::WorldWasTouched, 11065},
        {"ThrowItem", JVRMsg::ThrowItem, 11112},
        {"UpdateHighLevelBehavior", JVRMsg::UpdateHighLevelBehavior, typeId("UpdateHighLevelBehavior")},
    };
    for (Case const& c : cases)
    {
        // The id is checked from two sides, by name in the type manager and through the constant
        // that code uses. The last row takes its expected id from the manager, so it shows that
        // the two agree rather than testing a fixed number.
        EXPECT_EQ(typeId(c.name), c.id) << c.name;
        EXPECT_EQ(c.constant, c.id) << c.name;
    }
    // The AI and the engine both have a constant called CollisionDetected, and their ids must stay
    // apart or handlers for one would receive the other.
    EXPECT_NE(typeId("JVRCollisionDetected"), ZKUMsg::CollisionDetected);
}

TEST_F(JVRVocabularyTest, DataMadeMessagesCarryThePrototypesValues)
{
    registerAll();
    auto const critical = fromMap("TopNeedIsCritical");
    // The assertion ends the test on a null pointer or another class, which the static_cast on the
    // next line depends on.
    ASSERT_NE(dynamic_cast<ZKUBoolMessage const*>(critical.get()), nullptr);
    // The map named nothing but the type, so true can only come from the prototype.
    EXPECT_TRUE(static_cast<ZKUBoolMessage const&>(*critical).getValue());
    auto const cheat = fromMap("AdjustEntityTrustCheat");
    ASSERT_NE(dynamic_cast<ZKUFloatMessage const*>(cheat.get()), nullptr);
    EXPECT_EQ(static_cast<ZKUFloatMessage const&>(*cheat).getValue(), 0.0f);
    auto const headlook = fromMap("SetPreferredHeadlookType");
    ASSERT_NE(dynamic_cast<JVRInterestMessage const*>(headlook.get()), nullptr);
    EXPECT_EQ(static_cast<JVRInterestMessage const&>(*headlook).getInterestType(), ePerceptionInfo_None);
    auto const need = fromMap("SetNeed");
    ASSERT_NE(dynamic_cast<ZKPropertyMapMessage const*>(need.get()), nullptr);
    // Even without map data the message must carry a map, so a receiver can look up keys in it.
    EXPECT_TRUE(static_cast<ZKPropertyMapMessage const&>(*need).getVal());
    // The 24 types without prototype create nothing, by name or by id.
    for (char const* name : {"JVRObjectOvertakes", "TriggerGrooming", "AtMaxTrust", "FavoriteDiscovered"})
    {
        EXPECT_EQ(fromMap(name).get(), nullptr) << name;
        // Creation by id is tried as well, since a prototype could otherwise be hidden from the
        // name lookup alone. The expected result is null, so there is nothing to free.
        EXPECT_EQ(ZKUMessageFactory::getMessageFactory()->createMessage(typeId(name)), nullptr) << name;
    }
}

TEST_F(JVRVocabularyTest, EngineNamesTheAISubscribesToAreCheckedOnce)
{
    ZKUMessageTypeManager* const types = ZKUMessageTypeManager::getMessageTypeManager();
    // The registry used further down is left out on purpose here, so the five names it supplies
    // are the ones counted as unregistered.
    ZKUMessageTypeRegistry().registerMessageTypes(types);
    EXPECT_EQ(JVRSubscribedMessageCheck::reportUnregistered(*types, mErrors), 5u);
    // The type manager names the unknown name as well when it has a handler, as here.
    EXPECT_NE(std::ranges::find(
                  mErrors.reports,
                  "AI: the message type \"SetVariable\" it subscribes to is registered by no registry"),
              mErrors.reports.end());
    // Clearing the earlier reports lets the final check see just those of the second run, where
    // registering the remaining types brings the count from 5 to 0.
    mErrors.reports.clear();
    ZKAMessageTypeRegistry().registerMessageTypes(types);
    EXPECT_EQ(JVRSubscribedMessageCheck::reportUnregistered(*types, mErrors), 0u);
    EXPECT_TRUE(mErrors.reports.empty());
}

TEST(JVRPropertyKeyTypesTest, TheAIDeclaresItsKeysTypesAndKeepsEarlierOnes)
{
    ZKPropertyKeyToTypeMap map;
    // Entered before the AI declares its keys, so the last row can show that a type already
    // present is kept and not overwritten.
    map.emplace(kHeadBoneNameToken, kPropertyType_string);
    JVRRegisterPropertyTypes::registerPropertyTypes(map);
    EXPECT_EQ(JVRRegisterPropertyTypes::getKeyCount(), 203u);
    struct Case
    {
        ZKPropertyKey const& key;
        ZKPropertyType type;
    } const cases[] = {
        {kchangeAttentionTargetMaxDelayToken, kPropertyType_float},
        {kIsFoodClusterToken, kPropertyType_bool},
        {kPersonalityToken, kPropertyType_PropertyKey},
        {kTapTranslationTypeToken, kPropertyType_ePerceptionInfoType},
        {kNewHighLevelBehaviorToken, kPropertyType_eHighLevelBehaviorsEnum},
        {kParentControllerToken, kPropertyType_Resource},
        {kHeadBoneNameToken, kPropertyType_string}, // typed first elsewhere
    };
    for (Case const& c : cases)
    {
        // A key that was never declared makes at() throw, so a missing entry fails the test just
        // as a wrong type does.
        EXPECT_EQ(map.at(c.key), c.type) << c.key.getToken().getStr().c_str();
    }
}
} // namespace

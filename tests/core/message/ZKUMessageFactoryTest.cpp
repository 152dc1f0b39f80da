/*
 * Covers the way from a message name to a finished message: the type manager turns names into ids,
 * the factory clones the prototype stored under an id and loads it from XML or a property map, and
 * the registration manager drives both for a list of registries. Names must have ids before data
 * can refer to them, so the tests register types first. Errors are collected in mErrors, which
 * separates the silent null results from the reported ones.
 */
#include "core/message/MessageTestSupport.h"

#include "core/memory/ZKMemoryOperators.h"
#include "core/message/IZKMessageTypeRegistry.h"
#include "core/message/ZKUBoolMessage.h"
#include "core/message/ZKUMessageRegistrationManager.h"
#include "core/message/ZKUStringTokenMessage.h"
#include "property/keys/ZKUPropKeys.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
using ZKUMessageTypeManagerTest = MessageTest;

std::string nameOf(unsigned int id)
{
    // The text is copied into a std::string so that the tests compare characters and not pointers.
    return ZKUMessageTypeManager::getMessageTypeManager()->findNameById(id).getStr().c_str();
}

TEST_F(ZKUMessageTypeManagerTest, IdsFollowRegistrationFromEachBaseAndNamesResolveBothWays)
{
    registerTypes(1, {"TeleportAgent", "PostLoad", "ExitApp"});
    registerTypes(4000, {"EntityDirtAmountUpdate", "StopStory"});
    // Names interned in an order other than registration still resolve by binary search.
    registerTypes(5000, {"Zebra", "Aardvark", "Moose", "Bear"});
    EXPECT_EQ(typeId("PostLoad"), 2u);
    EXPECT_EQ(typeId("EntityDirtAmountUpdate"), 4000u);
    EXPECT_EQ(typeId("Bear"), 5003u);
    EXPECT_EQ(typeId("Zebra"), 5000u);
    EXPECT_EQ(nameOf(1), "TeleportAgent");
    EXPECT_EQ(nameOf(4001), "StopStory");
    EXPECT_TRUE(ZKUMessageTypeManager::getMessageTypeManager()->findNameById(0).empty());
    EXPECT_TRUE(ZKUMessageTypeManager::getMessageTypeManager()->findNameById(9999).empty());

    // Id 0 stands for no type. An empty name gives it silently, while an unknown name gives it and
    // is reported.
    EXPECT_EQ(typeId(""), 0u);
    EXPECT_TRUE(mErrors.reports.empty());
    EXPECT_EQ(typeId("Walrus"), 0u);
    EXPECT_EQ(mErrors.reports, std::vector<std::string>{"Unknown message type \"Walrus\"."});
}

TEST_F(ZKUMessageTypeManagerTest, AssigningANameAgainMovesItToTheNextId)
{
    ZKUMessageTypeManager* const types = ZKUMessageTypeManager::getMessageTypeManager();
    types->setNextTypeId(10);
    EXPECT_EQ(types->assignNextTypeId(ZKStringToken("Hop")), 10u);
    EXPECT_EQ(types->assignNextTypeId(ZKStringToken("Hop")), 11u);
    EXPECT_EQ(types->assignNextTypeId(ZKStringToken("Skip")), 12u);
    // The second assignment moves Hop from 10 to 11. Id 10 is left without a name and is not
    // handed out again, so Skip gets 12.
    EXPECT_EQ(typeId("Hop"), 11u);
    EXPECT_TRUE(types->findNameById(10).empty());
    EXPECT_EQ(nameOf(11), "Hop");

    // Shutdown forgets all names. The types pointer must not be used after this call.
    ZKUMessageTypeManager::shutdown();
    EXPECT_EQ(typeId("Hop"), 0u);
}

using ZKUMessageFactoryTest = MessageTest;

TEST_F(ZKUMessageFactoryTest, ASecondPrototypeReplacesTheFirst)
{
    registerTypes(1, {"Feed"});
    ZKUMessageFactory* const factory = ZKUMessageFactory::getMessageFactory();
    // Feed has an id by now, but without a prototype there is nothing to clone.
    EXPECT_EQ(factory->createMessage(1u), nullptr);
    factory->registerMessagePrototype(1, new (kAllocBucketGeneral) ZKUBoolMessage(1, false));
    factory->registerMessagePrototype(1, new (kAllocBucketGeneral)
                                             ZKUStringTokenMessage(1, ZKStringToken("Fish")));
    std::unique_ptr<ZKUMessage> const made(factory->createMessage(ZKStringToken("Feed")));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getTypeId(), 1u);
    // Both prototypes share id 1, so the id alone would not tell which was cloned; the value Fish
    // belongs to the second.
    EXPECT_EQ(static_cast<ZKUStringTokenMessage const&>(*made).getValue(), ZKStringToken("Fish"));

    // Registering null takes the prototype away, and the id goes back to giving no message.
    factory->registerMessagePrototype(1, nullptr);
    EXPECT_EQ(factory->createMessage(1u), nullptr);
}

TEST_F(ZKUMessageFactoryTest, DataNamingNoTypeOrAnUnregisteredOneGivesNoMessage)
{
    registerTypes(1, {"Feed", "Wash"});
    ZKUMessageFactory* const factory = ZKUMessageFactory::getMessageFactory();
    factory->registerMessagePrototype(1, new (kAllocBucketGeneral) ZKUBoolMessage(1, false));

    // The prototype holds false, so a true value can only have been loaded from the element.
    std::unique_ptr<ZKUMessage> const fromXML(
        factory->createMessage(element("<M type=\"Feed\" val=\"true\"/>")));
    ASSERT_NE(fromXML, nullptr);
    EXPECT_TRUE(static_cast<ZKUBoolMessage const&>(*fromXML).getValue());
    // The same load from a property map, where the type and the value are entries under their own
    // tokens.
    auto const map = newMap();
    map->setProperty(ktypeToken, ZKStringToken("Feed"), kAllocBucketGeneral);
    map->setProperty(kBoolValueToken, true, kAllocBucketGeneral);
    std::unique_ptr<ZKUMessage> const fromMap(factory->createMessage(*map));
    ASSERT_NE(fromMap, nullptr);
    EXPECT_TRUE(static_cast<ZKUBoolMessage const&>(*fromMap).getValue());

    // Data without a type is not an error: the result is null and, as checked below, nothing is
    // reported.
    EXPECT_EQ(factory->createMessage(element("<M val=\"true\"/>")), nullptr);
    EXPECT_EQ(factory->createMessage(*newMap()), nullptr);
    // Registered, but without a prototype: made only by code.
    EXPECT_EQ(factory->createMessage(element("<M type=\"Wash\"/>")), nullptr);
    EXPECT_TRUE(mErrors.reports.empty());

    // A type name that was never registered also gives null, but each such name leaves a report.
    EXPECT_EQ(factory->createMessage(element("<M type=\"Groom\"/>")), nullptr);
    // The map still held Feed; setting the property again replaces it.
    map->setProperty(ktypeToken, ZKStringToken("Brush"), kAllocBucketGeneral);
    EXPECT_EQ(factory->createMessage(*map), nullptr);
    EXPECT_EQ(mErrors.reports, (std::vector<std::string>{"Unknown message type \"Groom\".",
                                                         "Unknown message type \"Brush\"."}));
}

// A registry of two types from its own base, logging its calls.
class TestRegistry : public IZKMessageTypeRegistry
{
public:
    // Keeps the name pointers and a reference to the log, so both must outlive the registry.
    TestRegistry(unsigned int base, char const* first, char const* second, std::vector<std::string>& log)
        : mBase(base), mNames{first, second}, mLog(log)
    {
    }
    void registerMessageTypes(ZKUMessageTypeManager* typeManager) override
    {
        mLog.push_back(std::string("types ") + mNames[0]);
        // Setting the base first makes the ids predictable: the first name gets mBase and the
        // second mBase + 1.
        typeManager->setNextTypeId(mBase);
        for (char const* name : mNames)
        {
            typeManager->assignNextTypeId(ZKStringToken(name));
        }
    }
    void initMessageFactory(IZKUMessageFactory* factory) override
    {
        mLog.push_back(std::string("prototypes ") + mNames[0]);
        // Only the first name gets a prototype, so the second has an id but cannot be made by the
        // factory.
        factory->registerMessagePrototype(mBase, new (kAllocBucketGeneral) ZKUMessage(mBase));
    }

private:
    unsigned int mBase;
    char const* mNames[2];
    std::vector<std::string>& mLog;
};

TEST_F(ZKUMessageFactoryTest, RegistrationRunsEveryRegistrysTypesBeforeAnyPrototypes)
{
    std::vector<std::string> log;
    TestRegistry utility(1, "PostLoad", "ExitApp", log);
    TestRegistry game(5000, "StartGame", "EndGame", log);
    IZKMessageTypeRegistry* const registries[] = {&utility, &game};
    {
        ZKUMessageRegistrationManager registration(registries,
                                                   *ZKUMessageTypeManager::getMessageTypeManager(),
                                                   *ZKUMessageFactory::getMessageFactory());
        // Types and prototypes are two separate passes over the registries, so by the time any
        // prototype is built the ids of all registries exist. The log below shows this order.
        registration.registerMessageTypes();
        registration.initMessageFactories();
    }
    EXPECT_EQ(log, (std::vector<std::string>{"types PostLoad", "types StartGame", "prototypes PostLoad",
                                             "prototypes StartGame"}));
    EXPECT_EQ(typeId("ExitApp"), 2u);
    // Each registry counts from its own base: 1 gives ExitApp 2, and 5000 gives EndGame 5001.
    EXPECT_EQ(typeId("EndGame"), 5001u);
    // The registration manager is gone by now; what it registered stays in the type manager and
    // the factory.
    std::unique_ptr<ZKUMessage> const made(
        ZKUMessageFactory::getMessageFactory()->createMessage(ZKStringToken("StartGame")));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getTypeId(), 5000u);
}
} // namespace

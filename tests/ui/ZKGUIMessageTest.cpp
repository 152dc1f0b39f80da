/*
 * Exercises a UI message that keeps its layout name inside a property map, and the registry that
 * gives UI message types their ids and prototypes. The first two tests build messages directly and
 * read the name back through the map after cloning and after loading from XML. The last runs the
 * registry in two steps: ids are drawn from the type manager, then prototypes go into a factory,
 * which must produce a message for each id from 10000 to 10025.
 */
#include "core/message/ZKUMessageFactory.h"
#include "core/message/ZKUMessageTypeManager.h"
#include "core/xml/ZKUXMLAllocatorSingletonSetter.h"
#include "core/xml/ZKUXMLDocument.h"
#include "core/xml/ZKUXMLPoolAllocator.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "ui/message/ZKGUIMessage.h"
#include "ui/message/ZKUIMessageTypeRegistry.h"
#include "ui/message/ZKUIMessageVals.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
TEST(ZKGUIMessageTest, TheNameLivesInTheMapAndACloneSharesNestedContainersOnly)
{
    ZKURefCountedPtr<IZKPropertyMap> const data = ZKPropertyMapFactory().createPropertyMap(static_cast<eAllocBucket>(4));
    ZKURefCountedPtr<IZKPropertyMap> const nested = ZKPropertyMapFactory().createPropertyMap(static_cast<eAllocBucket>(4));
    data->setProperty(kGUILocalizedTextDirectoryToken, nested, static_cast<eAllocBucket>(4));
    // The constructor keeps the map it is given and writes the name into it, so the caller's own
    // data answers kGUINameToken afterwards.
    ZKGUIMessage const message(10001, ZKStringToken("MainMenu"), data);
    EXPECT_EQ(message.getVal().get(), data.get());
    EXPECT_EQ(data->getStringToken(kGUINameToken), ZKStringToken("MainMenu"));

    std::unique_ptr<ZKUMessage> const copy(message.clone());
    auto& clone = dynamic_cast<ZKGUIMessage&>(*copy);
    // Renaming the clone must not reach the original, which holds because the clone has an outer
    // map of its own.
    clone.setGUILayoutName(ZKStringToken("Other"));
    EXPECT_EQ(message.getGUILayoutName(), ZKStringToken("MainMenu"));
    EXPECT_EQ(clone.getGUILayoutName(), ZKStringToken("Other"));
    EXPECT_EQ(clone.getTypeId(), 10001u);
    EXPECT_NE(clone.getVal().get(), data.get());
    // The nested map is the same object in both messages, so a change made inside it through one
    // would show in the other.
    EXPECT_EQ(clone.getVal()->getPropertyMap(kGUILocalizedTextDirectoryToken).get(), nested.get());

    // Without a map argument the message creates one, so getVal is not null even for an empty
    // name.
    ZKGUIMessage const empty(10000, ZKStringToken());
    ASSERT_TRUE(empty.getVal());
    EXPECT_TRUE(empty.getGUILayoutName().empty());
}

TEST(ZKGUIMessageTest, AnElementNamesItsLayoutByTheGUINameAttribute)
{
    // The allocator and its setter come before the document, since parsing takes nodes from the
    // allocator installed at that time and locals are destroyed in reverse order.
    ZKUXMLPoolAllocator<64, 64, 64, 64, 64, 64> allocator;
    ZKUXMLAllocatorSingletonSetter const setter(&allocator);
    ZKUXMLDocument document;
    char text[] = "<Message GUIName=\"PauseMenu\"/>";
    ASSERT_TRUE(document.loadData(text));
    ZKGUIMessage message(10001, ZKStringToken("Before"));
    message.loadXML(*document.getFirstChild());
    EXPECT_EQ(message.getGUILayoutName(), ZKStringToken("PauseMenu"));

    char bare[] = "<Message/>";
    ZKUXMLDocument other;
    ASSERT_TRUE(other.loadData(bare));
    message.loadXML(*other.getFirstChild());
    EXPECT_EQ(message.getGUILayoutName(), ZKStringToken("PauseMenu")) << "the map's name stays";
}

TEST(ZKGUIMessageTest, TheRegistryPlacesItsTypesFrom10000WithPrototypes)
{
    ZKUMessageTypeManager types;
    types.setNextTypeId(4000);
    // Another type takes 4000 first, which shows that the registry moves the counter to 10000
    // itself instead of carrying on at 4001.
    types.assignNextTypeId(ZKStringToken("SomeOtherLibrarysType"));
    ZKUIMessageTypeRegistry registry;
    registry.registerMessageTypes(&types);
    EXPECT_TRUE(registry.areTypesRegistered());
    EXPECT_EQ(ZKUIMessageVals::CloseGUI, 10000u);
    EXPECT_EQ(ZKUIMessageVals::OpenGUI, 10001u);
    EXPECT_EQ(ZKUIMessageVals::CacheLocalizedStringsFromFile, 10006u);
    EXPECT_EQ(ZKUIMessageVals::ForceModalGUIAction, 10024u);
    EXPECT_EQ(ZKUIMessageVals::ToggleDrawingGUI, 10025u);

    ZKUMessageFactory factory;
    registry.initMessageFactory(&factory);
    EXPECT_TRUE(registry.isFactoryInitialized());
    std::unique_ptr<ZKUMessage> const open(factory.createMessage(ZKUIMessageVals::OpenGUI));
    ASSERT_NE(dynamic_cast<ZKGUIMessage*>(open.get()), nullptr);
    for (unsigned int id = 10000; id <= 10025; ++id)
    {
        std::unique_ptr<ZKUMessage> const made(factory.createMessage(id));
        ASSERT_NE(made, nullptr) << id;
        EXPECT_EQ(made->getTypeId(), id);
    }
}
} // namespace

/*
 * Checks which ids the render and device message types receive and which of them the message
 * factory can create. The fixture runs three registries against the global type manager and then
 * against the global factory, so each test starts with ids assigned and prototypes in place. The
 * tests then look ids up by name, compare them with the static holders and ask the factory for
 * messages by id or from an XML element.
 */
#include "render/ZKRMessageTypeRegistry.h"

#include "core/message/MessageTestSupport.h"
#include "core/message/ZKUBoolMessage.h"
#include "core/message/ZKUMessageTypeRegistry.h"
#include "core/message/ZKUMsg.h"
#include "core/message/ZKUParticleAtTransformEventMessage.h"
#include "core/message/ZKUParticleEventMessage.h"
#include "render/ZKRMsg.h"
#include "render/device/RALMessageTypeRegistry.h"
#include "render/device/RALMsg.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
class ZKRMessageTypeRegistryTest : public MessageTest
{
protected:
    ZKRMessageTypeRegistryTest()
    {
        // The utility library's particle types come first, as at start-up.
        for (IZKMessageTypeRegistry* registry : {static_cast<IZKMessageTypeRegistry*>(&mUtility),
                                                 static_cast<IZKMessageTypeRegistry*>(&mRegistry),
                                                 static_cast<IZKMessageTypeRegistry*>(&mDevice)})
        {
            // All three registries assign their ids before the second loop hands any of them the
            // factory. Merging the loops would let one registry fill the factory while the ids of
            // the next are still unassigned.
            registry->registerMessageTypes(ZKUMessageTypeManager::getMessageTypeManager());
        }
        // The casts give the three different pointer types one common type, without which the
        // braced list could not be deduced.
        for (IZKMessageTypeRegistry* registry : {static_cast<IZKMessageTypeRegistry*>(&mUtility),
                                                 static_cast<IZKMessageTypeRegistry*>(&mRegistry),
                                                 static_cast<IZKMessageTypeRegistry*>(&mDevice)})
        {
            registry->initMessageFactory(ZKUMessageFactory::getMessageFactory());
        }
    }
    static std::unique_ptr<ZKUMessage> make(unsigned int id)
    {
        // Takes ownership of the created message. An id without a prototype gives an empty
        // pointer, which the last loop of the prototype test relies on.
        return std::unique_ptr<ZKUMessage>(ZKUMessageFactory::getMessageFactory()->createMessage(id));
    }

    ZKUMessageTypeRegistry mUtility;
    ZKRMessageTypeRegistry mRegistry;
    RALMessageTypeRegistry mDevice;
};

TEST_F(ZKRMessageTypeRegistryTest, TheEightTypesTakeIdsFromThirteenThousandAndTheDeviceOneSixteenThousand)
{
    struct Case
    {
        char const* name;
        unsigned int id;
        unsigned int holder;
    };
    // The holders are read here, after the fixture's constructor has registered the types, so they
    // already carry their assigned values.
    for (Case const& c :
         {Case{"RemoveGlobalMaterialCallback", 13000, ZKRMsg::RemoveGlobalMaterialCallback},
          Case{"PrintDevText", 13001, ZKRMsg::PrintDevText},
          Case{"DisplayDevText", 13002, ZKRMsg::DisplayDevText},
          Case{"AddOrRemoveHideableMesh", 13003, ZKRMsg::AddOrRemoveHideableMesh},
          Case{"ToggleHiddenMeshes", 13004, ZKRMsg::ToggleHiddenMeshes},
          Case{"DrawBounds", 13005, ZKRMsg::DrawBounds}, Case{"DrawSkeleton", 13006, ZKRMsg::DrawSkeleton},
          Case{"InteroplateLight", 13007, ZKRMsg::InteroplateLight},
          Case{"DeviceLostOrReset", 16000, RALMsg::DeviceLostOrReset}})
    {
        EXPECT_EQ(typeId(c.name), c.id) << c.name;
        EXPECT_EQ(c.holder, c.id) << c.name;
    }
    ZKUMessageTypeManager* const types = ZKUMessageTypeManager::getMessageTypeManager();
    // The device registration ran last in the fixture. Once the render types are registered again,
    // the next id must follow their last one, 13007, and not the device's 16000.
    mRegistry.registerMessageTypes(types);
    EXPECT_EQ(types->assignNextTypeId(ZKStringToken("AfterTheRenderTypes")), 13008u);
}

TEST_F(ZKRMessageTypeRegistryTest, SevenPrototypesOfWhichDisplayDevTextShowsByDefault)
{
    auto const shown = std::unique_ptr<ZKUMessage>(
        ZKUMessageFactory::getMessageFactory()->createMessage(element("<M type=\"DisplayDevText\"/>")));
    // Stops the test before the unchecked static_cast below if the prototype is missing or of
    // another type.
    ASSERT_NE(dynamic_cast<ZKUBoolMessage*>(shown.get()), nullptr);
    EXPECT_TRUE(static_cast<ZKUBoolMessage&>(*shown).getValue());
    // An explicit val of 0 overrides the prototype's default of true.
    auto const hidden = std::unique_ptr<ZKUMessage>(ZKUMessageFactory::getMessageFactory()->createMessage(
        element("<M type=\"DisplayDevText\" val=\"0\"/>")));
    EXPECT_FALSE(static_cast<ZKUBoolMessage&>(*hidden).getValue());

    // The temporary message lives until the end of the full expression, so the raw pointer is
    // still valid during the cast.
    EXPECT_NE(dynamic_cast<ZKUParticleEventMessage*>(make(ZKUMsg::ParticleTriggerEvent).get()), nullptr);
    EXPECT_NE(dynamic_cast<ZKUParticleAtTransformEventMessage*>(
                  make(ZKUMsg::ParticleTriggerAtTransformEvent).get()),
              nullptr);
    for (unsigned int id : {ZKUMsg::ParticleStopEvent, ZKUMsg::TriggerSurfaceParticlesAtTransform,
                            ZKRMsg::ToggleHiddenMeshes, ZKRMsg::InteroplateLight})
    {
        auto const message = make(id);
        ASSERT_NE(message, nullptr) << id;
        EXPECT_TRUE(message->isPropertyMapMessage()) << id;
    }
    // These ids are registered but have no prototype, so the factory answers with null instead of
    // a message.
    for (unsigned int id : {ZKRMsg::RemoveGlobalMaterialCallback, ZKRMsg::PrintDevText, ZKRMsg::DrawBounds,
                            ZKRMsg::DrawSkeleton, ZKRMsg::AddOrRemoveHideableMesh, RALMsg::DeviceLostOrReset})
    {
        EXPECT_EQ(make(id), nullptr) << id;
    }
}
} // namespace

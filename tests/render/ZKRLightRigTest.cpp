/*
 * Checks ZKRLightRig resources made from file text, from a property map and by cloning. The
 * fixture ties together a message bus, a light manager on a console device, a factory and a
 * loader: the loader parses text and makes the rig through the factory, and the rig's device
 * lights come from the manager's pool. An interpolation message sent over the bus moves a rig's
 * lighting towards a named time of day. The tests follow such changes down to the device lights
 * and count the pool's lights as rigs are made and released.
 */
#include "model/MorphMaps.h"

#include "core/math/ZKUUniqueID.h"
#include "core/message/MessageTestSupport.h"
#include "core/message/ZKUMessageManager.h"
#include "core/xml/XMLTestSupport.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "render/ZKRLightManager.h"
#include "render/ZKRLightRig.h"
#include "render/ZKRLightRigFactory.h"
#include "render/ZKRLightRigLoader.h"
#include "render/ZKRLightrigPropertyMapLoader.h"
#include "render/ZKRMessageTypeRegistry.h"
#include "render/ZKRMsg.h"
#include "render/device/IRALLightWii.h"
#include "render/device/RALDeviceWii.h"
#include "support/NullResourceManager.h"
#include "support/RecordingErrorHandler.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Two times of day and two lights, the second only keyed at night.
constexpr char const kRigFile[] = R"(<rig><objectLights><tods>
  <day t="0" ambient="0.2 0.2 0.2" shadow="0.5 0.5 0.5"/>
  <night t="1" ambient="0 0 0.1"/>
</tods><lights>
  <sun><day diffuse="1 1 0.8" direction="0 -1 0"/><night diffuse="0 0 0" direction="0 -1 0"/></sun>
  <moon><night diffuse="0.3 0.3 0.5" direction="1 -1 0" intensity="0.5"/></moon>
</lights></objectLights></rig>)";

class ZKRLightRigTest : public MessageTest
{
protected:
    ZKRLightRigTest()
    {
        ZKRMessageTypeRegistry().registerMessageTypes(ZKUMessageTypeManager::getMessageTypeManager());
        // Runs after the members are built, and the destructor body clears it before they are
        // destroyed, so the static pointer does not outlive mBus.
        IZKUMessageHandler::setMessageManager(&mBus);
    }
    ~ZKRLightRigTest() override { IZKUMessageHandler::setMessageManager(nullptr); }

    // The resource name given here is the one error reports quote, so tests look for Lights/test
    // in them. A load that fails gives null.
    ZKURefCountedConstPtr<IZKUResource> loadText(char const* text)
    {
        MemoryFile file(text);
        return mLoader.load(ZKUResourceName(u"Lights/test"), file, mFactory, mNoResources,
                            ZKRLightRigLoader::kAllocBucket);
    }
    ZKRLightRig const* loaded(char const* text)
    {
        // mResource holds the reference that keeps the rig alive, so the raw pointer returned is
        // good until the next call replaces it. A failed load or a resource of another type gives
        // null.
        mResource = loadText(text);
        return dynamic_cast<ZKRLightRig const*>(mResource.get());
    }
    void interpolate(char const* name, float fraction)
    {
        // The light name token carries the target time of day, not a light, and the period token
        // carries the fraction to blend, so 0.5 means halfway there.
        MapPtr const map =
            with(with(newMap(), kLightNameToken, ZKStringToken(name)), kInterpolationPeriodToken, fraction);
        mBus.dispatchMessage(ZKPropertyMapMessage(ZKRMsg::InteroplateLight, map));
    }

    ZKUMessageManager mBus;
    RALDeviceWii mDevice{nullptr};
    ZKUUniqueID mIds;
    ZKRLightManager mManager{mDevice, mIds};
    ZKRLightRigFactory mFactory{mBus, mManager, static_cast<eAllocBucket>(41)};
    RecordingErrorHandler mErrors;
    ZKRLightRigLoader mLoader{mErrors};
    NullResourceManager mNoResources;
    // Last of the members and so destroyed first: the rig gives its lights back while mManager and
    // mDevice still exist.
    ZKURefCountedConstPtr<IZKUResource> mResource;
};

TEST_F(ZKRLightRigTest, ARigFileLoadsAtTimeZeroWithItsDeviceLightsMade)
{
    ZKRLightRig const* const rig = loaded(kRigFile);
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(rig->getResourceType(), kResourceTypeLightRig);
    EXPECT_EQ(rig->getResourceSize(), 0u);
    EXPECT_EQ(rig->getNumTimesOfDay(), 2);
    ASSERT_EQ(rig->getDeviceLights().size(), 2u);
    EXPECT_EQ(rig->getCurrentTime(), 0.0f);
    // Time 0 is day, so the device light has the sun's day colour even though the night key comes
    // later in the file.
    EXPECT_EQ(rig->getDeviceLights()[0]->getRALLight()->getDiffuse(), ZKUColor(1, 1, 0.8f, 1));
    EXPECT_EQ(rig->getDeviceLights()[1]->getRALLight()->getDiffuse(), ZKUColor(1, 1, 0.8f, 1))
        << "the moon's day key is the sun's copied when the row was made";
    EXPECT_TRUE(mErrors.reports.empty());
    EXPECT_EQ(mLoader.getSupportedExtensions().front(), u"lightrig");
}

TEST_F(ZKRLightRigTest, FilesThatDoNotParseOrLackObjectLightsLoadAsNullWithAReport)
{
    // The texts are a root without objectLights, an unclosed file, an empty one, plain text, and
    // objectLights standing at the top level after a comment instead of inside a root element.
    for (char const* text :
         {"<rig><lights/></rig>", "<rig><objectLights>", "", "just text", "<!-- nothing --><objectLights/>"})
    {
        SCOPED_TRACE(text);
        // Cleared for each text, since the check below expects exactly one report.
        mErrors.reports.clear();
        EXPECT_EQ(loadText(text), nullptr);
        ASSERT_EQ(mErrors.reports.size(), 1u);
        EXPECT_EQ(mErrors.reports[0].find("Light rig \"Lights/test\": "), 0u) << mErrors.reports[0];
    }
    // A failed load must leave no lights behind in the pool.
    EXPECT_EQ(mManager.getNumLights(), 0u);
}

TEST_F(ZKRLightRigTest, AnEmbeddedRigHasOneUnnamedLightWithATimeOfDayPerListEntry)
{
    // Each entry becomes a time of day named by its light name and timed by its place in the list:
    // dawn 0, noon 1, dusk 2. The rig gets a single light row with three keys.
    MapPtr const map = withMaps(with(newMap(), kDefaultToken, ZKStringToken("noon")), kLightListToken,
                                {with(with(with(newMap(), kLightNameToken, ZKStringToken("dawn")),
                                           kLightDiffuseColorToken, ZKUVector3(1, 0, 0)),
                                      kLightAmbientColorToken, ZKUVector3(0.1f, 0.2f, 0.3f)),
                                 with(with(with(newMap(), kLightNameToken, ZKStringToken("noon")),
                                           kLightTypeToken, ZKStringToken("Point")),
                                      kLightDiffuseColorToken, ZKUVector3(0, 1, 0)),
                                 with(with(with(newMap(), kLightNameToken, ZKStringToken("dusk")),
                                           kLightDirectionToken, ZKUVector3(0, 0, 2)),
                                      kLightIntensityToken, 0.5f)});
    ZKURefCountedPtr<ZKRLightRig> const rig =
        mFactory.createTyped<ZKRLightRig>(ZKUResourceName(u"embedded"), static_cast<eAllocBucket>(41));
    ASSERT_TRUE(rig);
    ZKRLightrigPropertyMapLoader::load(*map, *rig);
    ASSERT_EQ(rig->getNumLights(), 1);
    EXPECT_EQ(rig->getLightRow(0)->name, "");
    ASSERT_EQ(rig->getNumTimesOfDay(), 3);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(rig->getTimeOfDay(i)->time, static_cast<float>(i));
    }
    EXPECT_EQ(rig->getTimeOfDay(2)->name, "dusk");
    EXPECT_EQ(rig->getCurrentTODIndex(), 1) << "\"Default\" names the current time of day";
    // The current index is noon's, yet the blended values are those of time 0, so the ambient is
    // dawn's.
    EXPECT_EQ(rig->interpAmbient(), ZKUColor(0.1f, 0.2f, 0.3f, 1)) << "the lighting shows time 0";
    ZKRLightMatrix::LightRow const& row = *rig->getLightRow(0);
    // The noon entry is of type Point, so its own green diffuse is passed over and dawn's red
    // stands in its key.
    EXPECT_EQ(row.keys[1].diffuse, ZKUColor(1, 0, 0, 1)) << "a point entry copies the key before it";
    // The entry gives (0, 0, 2), and the key holds it at unit length.
    EXPECT_EQ(row.keys[2].direction, ZKUVector3(0, 0, 1));
    EXPECT_EQ(row.keys[2].intensity, 0.5f);
    EXPECT_EQ(row.keys[0].intensity, 1.0f);
    ASSERT_EQ(rig->getDeviceLights().size(), 1u);

    // Loading into a filled rig drops what it held, even when the new map brings no list.
    ZKRLightrigPropertyMapLoader::load(*newMap(), *rig);
    EXPECT_EQ(rig->getNumLights(), 0) << "no \"LightList\": left empty";
    EXPECT_EQ(rig->getNumTimesOfDay(), 0);
}

TEST_F(ZKRLightRigTest, TheInterpolationMessageBlendsEveryRigTowardsTheNamedTimeOfDay)
{
    ZKRLightRig const* const rig = loaded(kRigFile);
    ASSERT_NE(rig, nullptr);
    ZKURefCountedPtr<ZKRLightRig> const clone = mFactory.clone(*rig);
    ASSERT_TRUE(clone);
    // Makes day current, so that the first message, which names day, is one the clone has to
    // ignore. The loaded rig is const, so the test works on a clone.
    ASSERT_TRUE(clone->setTOD(0));
    ZKUColor const before = clone->interpAmbient();
    interpolate("day", 0.5f);
    EXPECT_EQ(clone->interpAmbient(), before) << "already the current time of day";
    EXPECT_EQ(clone->getCurrentTODIndex(), 0);

    interpolate("night", 0.5f);
    EXPECT_EQ(clone->getCurrentTODIndex(), 1);
    // Ambient blue is 0.2 by day and 0.1 by night, so halfway gives 0.15. The sun's diffuse red
    // goes from 1 to 0 and gives 0.5 on the device light.
    EXPECT_FLOAT_EQ(clone->interpAmbient().b, 0.15f);
    EXPECT_FLOAT_EQ(clone->getDeviceLights()[0]->getRALLight()->getDiffuse().r, 0.5f)
        << "the device light follows";
    interpolate("noon", 1.0f);
    EXPECT_EQ(clone->getCurrentTODIndex(), 1) << "an unknown name changes nothing";
}

TEST_F(ZKRLightRigTest, TwoClonesOwnSeparateDeviceLightsAndOneOutlivesTheOther)
{
    ZKRLightRig const* const rig = loaded(kRigFile);
    ASSERT_NE(rig, nullptr);
    ZKURefCountedPtr<ZKRLightRig> first = mFactory.clone(*rig);
    ZKURefCountedPtr<ZKRLightRig> const second = mFactory.clone(*rig);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->getResourceName(), rig->getResourceName());
    EXPECT_NE(first->getDeviceLights()[0], second->getDeviceLights()[0]);
    // Two lights for the loaded rig and two for each clone. Releasing first takes two away and
    // leaves four.
    EXPECT_EQ(mManager.getNumLights(), 6u);
    // The push and pop bring first's lights into device slots 0 and 1. Its release has to leave
    // those slots usable, as second's lights take them next.
    mManager.pushLightContext(first.get());
    mManager.popLightContext();
    first = nullptr;
    EXPECT_EQ(mManager.getNumLights(), 4u);
    mManager.pushLightContext(second.get());
    ZKRLight const& sun = *second->getDeviceLights()[0];
    EXPECT_TRUE(sun.isActive());
    GXLightID mask;
    mDevice.getLightMask(mask);
    EXPECT_EQ(mask, 0b11u) << "the rig's two lights, in slots 0 and 1";
    EXPECT_EQ(mDevice.getCurrentLight(0),
              dynamic_cast<IRALLightWii*>(second->getDeviceLights()[0]->getRALLight()));
    // Popped before second goes out of scope, as the manager was handed a raw pointer to it.
    mManager.popLightContext();
}
} // namespace

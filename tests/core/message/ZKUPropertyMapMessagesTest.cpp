/*
 * Checks messages that keep their payload in a property map: the GUID message, the particle event
 * and the particle event at a transform. The tests build them from values, from a ready map or
 * from XML, and read them back through getters, the typed parser or the map itself. A point that
 * differs by class is cloning: GUID and transform messages give the clone a map of its own, while
 * a particle event's clone shares the original's map. The fixture registers type names so that the
 * two particle types stand at ids 67 and 68.
 */
#include "core/message/MessageTestSupport.h"

#include "core/file/ZKUResourceName.h"
#include "core/math/MathTestUtil.h"
#include "core/math/ZKUTransform.h"
#include "core/message/ZKUGUIDMessage.h"
#include "core/message/ZKUParticleAtTransformEventMessage.h"
#include "core/message/ZKUParticleEventMessage.h"
#include "core/message/ZKUTypedMessageParser.h"
#include "property/keys/ZKUPropKeys.h"

#include <memory>
#include <string>

namespace
{
class ZKUPropertyMapMessagesTest : public MessageTest
{
protected:
    ZKUPropertyMapMessagesTest()
    {
        registerTypes(1, {"EntityCollidesWithWaterVolume"});
        registerTypes(67, {"ParticleTriggerEvent", "ParticleTriggerAtTransformEvent"});
    }

    static ZKUTransform turnedAndMoved()
    {
        ZKUTransform transform;
        transform.set(0.5f, ZKUVector3(0, 1, 0));
        transform.setTranslation({1, 2, 3});
        return transform;
    }
    // Has the same translation as turnedAndMoved() without the turn, so the two differ in rotation
    // alone.
    static ZKUTransform movedOnly()
    {
        ZKUTransform transform;
        transform.setTranslation({1, 2, 3});
        return transform;
    }

    ZKUTypedMessageParser mParser;
};

TEST_F(ZKUPropertyMapMessagesTest, GUIDMessageReadsZeroWithoutAGUIDAndClonesItsMap)
{
    ZKUGUIDMessage message(1, 42u);
    EXPECT_TRUE(message.isPropertyMapMessage());
    EXPECT_EQ(mParser.parseGUIDMessage(message), 42u);
    unsigned int const* const stored = message.getVal()->getPropertyPointerConst<unsigned int>(kGUIDToken);
    ASSERT_TRUE(message.setGUID(43));
    // The address is unchanged, so setGUID overwrites the value in place and a pointer taken
    // earlier now reads 43.
    EXPECT_EQ(message.getVal()->getPropertyPointerConst<unsigned int>(kGUIDToken), stored);
    EXPECT_EQ(message.getGUID(), 43u);

    std::unique_ptr<ZKUMessage> const copy(message.clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getTypeId(), 1u);
    ASSERT_TRUE(static_cast<ZKUGUIDMessage&>(*copy).setGUID(7));
    // The clone was set to 7 and the original still reads 43, so the two do not share a map.
    EXPECT_EQ(message.getGUID(), 43u);
    EXPECT_EQ(mParser.parseGUIDMessage(*copy), 7u);

    auto const map = newMap();
    // The message holds the map it was given, which has no GUID entry; getGUID then answers 0.
    ZKUGUIDMessage const withoutGUID(1, map);
    EXPECT_EQ(mParser.parsePropertyMapMessage(withoutGUID), map);
    EXPECT_EQ(withoutGUID.getGUID(), 0u);
}

TEST_F(ZKUPropertyMapMessagesTest, ParticleEventClonesShareTheirMap)
{
    ZKUParticleEventMessage const message(9, ZKStringToken("Tail"), ZKUResourceName(u"particles/Dust.psys"));
    EXPECT_EQ(message.getTypeId(), 67u);
    auto const map = message.getVal();
    EXPECT_EQ(map->getUnsignedInt(kGUIDToken), 9u);
    EXPECT_EQ(map->getStringToken(kBoneNameToken), ZKStringToken("Tail"));
    EXPECT_EQ(map->getPropertyConst<ZKUResourceName>(kParticleSystemToken),
              ZKUResourceName(u"particles/Dust.psys"));

    std::unique_ptr<ZKUMessage> const copy(message.clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getTypeId(), 67u);
    auto const copyMap = static_cast<ZKPropertyMapMessage const&>(*copy).getVal();
    EXPECT_EQ(copyMap, map);
    // A write through the clone's map shows in the original: its GUID goes from 9 to 10. Code that
    // edits a cloned particle event therefore edits the original as well.
    copyMap->setProperty(kGUIDToken, 10u, kAllocBucketGeneral);
    EXPECT_EQ(map->getUnsignedInt(kGUIDToken), 10u);
    EXPECT_EQ(ZKUParticleEventMessage(map).getTypeId(), 67u);
}

TEST_F(ZKUPropertyMapMessagesTest, ForceIdentityStripsTheStoredRotationAndKeepsTheTranslation)
{
    ZKUParticleAtTransformEventMessage const turned(turnedAndMoved(),
                                                    ZKUResourceName(u"particles/Splash.psys"), false);
    EXPECT_EQ(turned.getTypeId(), 68u);
    EXPECT_TRUE(TransformNear(turned.getTransform(), turnedAndMoved()));
    EXPECT_EQ(turned.getParticleSystem(), ZKUResourceName(u"particles/Splash.psys"));

    ZKUParticleAtTransformEventMessage const forced(turnedAndMoved(), ZKUResourceName(), true);
    EXPECT_TRUE(TransformNear(forced.getTransform(), movedOnly()));
    // The map's own value already lacks the rotation, so it is dropped when the message is built
    // and not when the transform is read.
    EXPECT_TRUE(TransformNear(forced.getVal()->getZKUTransform(kTransformToken), movedOnly()));

    // With an empty map the getters fall back to the identity transform and an invalid resource
    // name.
    ZKUParticleAtTransformEventMessage const bare(newMap());
    EXPECT_TRUE(TransformNear(bare.getTransform(), ZKUTransform::identity()));
    EXPECT_FALSE(bare.getParticleSystem().isValid());
}

TEST_F(ZKUPropertyMapMessagesTest, ParticleAtTransformLoadsNameAndTransformFromXML)
{
    ZKUParticleAtTransformEventMessage message(newMap());
    // v03, v13 and v23 are the x, y and z of the translation. The first Transform child counts;
    // the second, which would put x at 9, is ignored.
    message.loadXML(
        element("<M type=\"ParticleTriggerAtTransformEvent\" ParticleSystem=\"particles/Bubbles.psys\">"
                "<Transform v03=\"1\" v13=\"2\" v23=\"3\"/><Transform v03=\"9\"/></M>"));
    EXPECT_EQ(message.getTypeId(), 68u);
    EXPECT_EQ(message.getParticleSystem(), ZKUResourceName(u"particles/Bubbles.psys"));
    EXPECT_TRUE(TransformNear(message.getTransform(), movedOnly()));
    // Loading from XML leaves the force-identity entry out of the map, so reading it by pointer
    // gives null.
    EXPECT_EQ(message.getVal()->getPropertyPointerConst<bool>(kForceIdentityToken), nullptr);

    std::string const longName(150, 'p');
    // Without a Transform child the values are read from the element itself. The name of 150
    // letters is cut to kMaxXMLNameLength.
    message.loadXML(
        element(("<M v03=\"1\" v13=\"2\" v23=\"3\" ParticleSystem=\"" + longName + "\"/>").c_str()));
    EXPECT_TRUE(TransformNear(message.getTransform(), movedOnly()));
    EXPECT_EQ(
        message.getParticleSystem(),
        ZKUResourceName(std::u16string(ZKUParticleAtTransformEventMessage::kMaxXMLNameLength, u'p').c_str()));
    // A missing ParticleSystem attribute clears the name left by the previous load instead of
    // keeping it.
    message.loadXML(element("<M/>"));
    EXPECT_FALSE(message.getParticleSystem().isValid());

    // A clone has a map of its own.
    std::unique_ptr<ZKUMessage> const copy(message.clone());
    auto const copyMap = static_cast<ZKPropertyMapMessage const&>(*copy).getVal();
    copyMap->setProperty(kForceIdentityToken, true, kAllocBucketGeneral);
    EXPECT_EQ(message.getVal()->getPropertyPointerConst<bool>(kForceIdentityToken), nullptr);
}
} // namespace

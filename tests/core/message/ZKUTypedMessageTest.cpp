/*
 * Checks messages that carry a single value, and the particle attachment message, through loading,
 * parsing and cloning. The fixture registers "Feed" as 1 and "Wash" as 2, so a type name in XML or
 * in a property map can be turned into an id. The tests load one message object several times in a
 * row, so what a later check sees can depend on the earlier loads. The classes differ in what a
 * missing value does: some keep the value they have, others clear it.
 */
#include "core/message/MessageTestSupport.h"

#include "core/file/ZKUResourceName.h"
#include "core/message/ZKUBoolMessage.h"
#include "core/message/ZKUEntityHandleMessage.h"
#include "core/message/ZKUFloatMessage.h"
#include "core/message/ZKUIdentifierMessage.h"
#include "core/message/ZKUIntMessage.h"
#include "core/message/ZKUParticleAttachmentEventMessage.h"
#include "core/message/ZKUStringTokenMessage.h"
#include "core/message/ZKUTypedMessageParser.h"
#include "core/message/ZKUnicodeStringTokenMessage.h"
#include "core/string/StringToEnumConverter.h"
#include "core/string/ZKUnicodeString.h"
#include "property/keys/ZKUPropKeys.h"

#include <memory>
#include <string>

namespace
{
// Has entries for two names only; the enum test also asks for "Grumpy", which is not among them,
// and gets 0.
class MoodConverter : public StringToEnumConverter
{
public:
    MoodConverter()
    {
        addEntry(ZKStringToken("Happy"), 7);
        addEntry(ZKStringToken("Sleepy"), 9);
    }
};

// Building a std::u16string from a null pointer is undefined, so a token whose string has no text
// is turned into an empty string first.
std::u16string wide(ZKUnicodeStringToken const& token)
{
    return token.getStr().c_str() != nullptr ? std::u16string(token.getStr().c_str()) : std::u16string();
}

class ZKUTypedMessageTest : public MessageTest
{
protected:
    ZKUTypedMessageTest() { registerTypes(1, {"Feed", "Wash"}); }

    ZKUTypedMessageParser mParser;
};

TEST_F(ZKUTypedMessageTest, TypeIdComesFromTheNameInXMLOrMapAndUnknownNamesAreReported)
{
    // Starts with an id that neither name has, so a 2 or a 0 below can only come from the load.
    ZKUMessage message(99);
    message.loadXML(element("<M type=\"Wash\"/>"));
    EXPECT_EQ(message.getTypeId(), 2u);
    // A missing type sets the id to 0 without a report; the unknown name further down also gives 0
    // but is reported.
    message.loadXML(element("<M/>"));
    EXPECT_EQ(message.getTypeId(), 0u);
    EXPECT_TRUE(mErrors.reports.empty());
    message.loadXML(element("<M type=\"Groom\"/>"));
    EXPECT_EQ(message.getTypeId(), 0u);
    ASSERT_EQ(mErrors.reports.size(), 1u);
    EXPECT_EQ(mErrors.reports[0], "Unknown message type \"Groom\".");

    auto const map = newMap();
    message.loadFromPropertyMap(*map);
    EXPECT_EQ(message.getTypeId(), 0u);
    ZKUBoolMessage(1, true).saveToPropertyMap(*map);
    // One entry means that saving wrote the type name alone; the message's bool value is not in
    // the map.
    EXPECT_EQ(map->size(), 1u);
    message.loadFromPropertyMap(*map);
    EXPECT_EQ(message.getTypeId(), 1u);
    // 500 has no registered name. Saving it does not leave the earlier "Feed" standing, which
    // would give the map a wrong type.
    ZKUMessage(500).saveToPropertyMap(*map);
    EXPECT_TRUE(map->getStringToken(ktypeToken).empty());
}

TEST_F(ZKUTypedMessageTest, XMLPayloadsReadValOrKeepTheirDefault)
{
    ZKUBoolMessage flag(0, true);
    // The text "yes" counts as false here and replaces the starting true, while "1" below counts
    // as true.
    flag.loadXML(element("<M type=\"Feed\" val=\"yes\"/>"));
    EXPECT_FALSE(flag.getValue());
    flag.loadXML(element("<M val=\"1\"/>"));
    EXPECT_TRUE(flag.getValue());
    // Without "val" the message keeps the value it holds, here the true from the load before.
    flag.loadXML(element("<M/>"));
    EXPECT_TRUE(flag.getValue());

    ZKUFloatMessage amount(0, 2.5f);
    amount.loadXML(element("<M/>"));
    EXPECT_EQ(amount.getValue(), 2.5f);
    amount.loadXML(element("<M val=\"-0.25\"/>"));
    EXPECT_EQ(amount.getValue(), -0.25f);

    ZKUStringTokenMessage name(0, ZKStringToken("Old"));
    name.loadXML(element("<M/>"));
    EXPECT_EQ(name.getValue(), ZKStringToken("Old"));
    name.loadXML(element("<M val=\"New\"/>"));
    EXPECT_EQ(name.getValue(), ZKStringToken("New"));

    // Unlike the token message, a missing "val" clears the identifier.
    ZKUIdentifierMessage id(0, ZKIdentifier(ZKStringToken("Old")));
    id.loadXML(element("<M val=\"Panda\"/>"));
    EXPECT_EQ(id.getValue(), ZKIdentifier(ZKStringToken("Panda")));
    id.loadXML(element("<M/>"));
    EXPECT_FALSE(id.getValue().isValid());

    ZKUnicodeStringTokenMessage text(0, ZKUnicodeStringToken(u"Old"));
    text.loadXML(element("<M/>"));
    EXPECT_EQ(wide(text.getValue()), u"Old");
    // C3 A9 is the UTF-8 form of a single character, which becomes one 16-bit unit, 00E9, in the
    // wide token.
    text.loadXML(element("<M val=\"Zo\xC3\xA9\"/>"));
    EXPECT_EQ(wide(text.getValue()), u"Zo\u00E9");
}

TEST_F(ZKUTypedMessageTest, IntMessageTakesAnEnumNameBeforeANumberOnlyWithAConverter)
{
    // Messages take the converter by address and use it in later loads, so it has to outlive them.
    MoodConverter const moods;
    struct Case
    {
        char const* xml;
        bool converter;
        int expected;
    };
    // With a converter, "enum" wins over "val": "Sleepy" gives 9, not 3. The unknown "Grumpy"
    // gives 0 and does not fall back to the 3. With neither attribute the 42 from the constructor
    // stays. Without a converter "enum" is ignored and "val" gives 3.
    Case const cases[] = {
        {"<M enum=\"Sleepy\" val=\"3\"/>", true, 9},  {"<M val=\"3\"/>", true, 3},
        {"<M enum=\"Grumpy\" val=\"3\"/>", true, 0},  {"<M/>", true, 42},
        {"<M enum=\"Sleepy\" val=\"3\"/>", false, 3},
    };
    for (Case const& c : cases)
    {
        ZKUIntMessage message(0, 42, c.converter ? &moods : nullptr);
        message.loadXML(element(c.xml));
        EXPECT_EQ(message.getValue(), c.expected) << c.xml << " converter " << c.converter;
    }

    auto const map = newMap();
    ZKUIntMessage fromMap(0, 42, &moods);
    fromMap.loadFromPropertyMap(*map);
    EXPECT_EQ(fromMap.getValue(), 42);
    map->setProperty(kIntValueToken, 5, kAllocBucketGeneral);
    fromMap.loadFromPropertyMap(*map);
    EXPECT_EQ(fromMap.getValue(), 5);
    // The map now holds both the number 5 and the name "Happy". The message with the converter
    // takes the name and reads 7; the plain one below still reads 5.
    map->setProperty(kEnumValToken, ZKStringToken("Happy"), kAllocBucketGeneral);
    fromMap.loadFromPropertyMap(*map);
    EXPECT_EQ(fromMap.getValue(), 7);
    ZKUIntMessage plain(0, 42);
    plain.loadFromPropertyMap(*map);
    EXPECT_EQ(plain.getValue(), 5);
}

TEST_F(ZKUTypedMessageTest, MapPayloadsReadTheirKeyOrKeepTheirDefault)
{
    auto const empty = newMap();
    auto const full = newMap();
    // The values in this map differ from the ones the messages start with, so an entry that was
    // not read would show up in the checks below.
    full->setProperty(ktypeToken, ZKStringToken("Wash"), kAllocBucketGeneral);
    full->setProperty(kBoolValueToken, false, kAllocBucketGeneral);
    full->setProperty(kFloatValueToken, 0.5f, kAllocBucketGeneral);
    full->setProperty(kStringTokenValueToken, ZKStringToken("New"), kAllocBucketGeneral);
    full->setProperty(kIdentifierValueToken, ZKIdentifier(ZKStringToken("Panda")), kAllocBucketGeneral);
    full->setProperty(kUnicodeStringTokenValueToken, ZKUnicodeStringToken(u"New"), kAllocBucketGeneral);

    ZKUBoolMessage flag(0, true);
    ZKUFloatMessage amount(0, 2.5f);
    ZKUStringTokenMessage name(0, ZKStringToken("Old"));
    ZKUIdentifierMessage id(0, ZKIdentifier(ZKStringToken("Old")));
    ZKUnicodeStringTokenMessage text(0, ZKUnicodeStringToken(u"Old"));
    ZKUMessage* const all[] = {&flag, &amount, &name, &id, &text};
    for (ZKUMessage* message : all)
    {
        // Called through the base pointer, so each class's own loading runs.
        message->loadFromPropertyMap(*empty);
    }
    EXPECT_TRUE(flag.getValue());
    EXPECT_EQ(amount.getValue(), 2.5f);
    EXPECT_EQ(name.getValue(), ZKStringToken("Old"));
    EXPECT_EQ(id.getValue(), ZKIdentifier(ZKStringToken("Old")));
    // Unlike the others, a missing key clears the wide token.
    EXPECT_EQ(wide(text.getValue()), u"");

    // The same objects are loaded again, so the wide text starts out cleared this time while the
    // others still hold their defaults. "Wash" gives all five the type id 2.
    for (ZKUMessage* message : all)
    {
        message->loadFromPropertyMap(*full);
        EXPECT_EQ(message->getTypeId(), 2u);
    }
    EXPECT_FALSE(flag.getValue());
    EXPECT_EQ(amount.getValue(), 0.5f);
    EXPECT_EQ(name.getValue(), ZKStringToken("New"));
    EXPECT_EQ(id.getValue(), ZKIdentifier(ZKStringToken("Panda")));
    EXPECT_EQ(wide(text.getValue()), u"New");
}

TEST_F(ZKUTypedMessageTest, WideTextLongerThanTheBufferIsCutAtAWholeCharacter)
{
    std::string const ascii(300, 'a');
    ZKUnicodeStringTokenMessage text(0);
    // 300 letters are more than the buffer takes; the first kMaxXMLLength of them remain.
    text.loadXML(element(("<M val=\"" + ascii + "\"/>").c_str()));
    EXPECT_EQ(wide(text.getValue()), std::u16string(ZKUnicodeStringTokenMessage::kMaxXMLLength, u'a'));

    // A character of two units that would end one unit past the buffer is left out whole.
    std::string const boundary =
        std::string(ZKUnicodeStringTokenMessage::kMaxXMLLength - 1, 'b') + "\xF0\x9F\x90\xBC";
    // The four bytes are one character that UTF-16 stores as a surrogate pair. After kMaxXMLLength
    // - 1 letters there is room for one unit, and half a pair would not be valid text.
    text.loadXML(element(("<M val=\"" + boundary + "\"/>").c_str()));
    EXPECT_EQ(wide(text.getValue()), std::u16string(ZKUnicodeStringTokenMessage::kMaxXMLLength - 1, u'b'));
}

TEST_F(ZKUTypedMessageTest, ClonesAreNewUncountedCopiesOfClassTypeAndPayload)
{
    MoodConverter const moods;
    // The payload is given unsigned and read both ways below: the same 32 bits are 0xFFFFFFFE as
    // unsigned and -2 as a signed int.
    ZKUIntMessage const number(1, 0xFFFFFFFEu, &moods);
    std::unique_ptr<ZKUMessage> const copy(number.clone());
    ASSERT_NE(copy, nullptr);
    // No counted pointer holds a fresh clone, so the caller owns it and the unique_ptr may delete
    // it.
    EXPECT_EQ(copy->getRefCount(), 0);
    EXPECT_EQ(copy->getTypeId(), 1u);
    EXPECT_EQ(mParser.parseIntMessage(*copy), -2);
    EXPECT_EQ(mParser.parseUnsignedIntMessage(*copy), 0xFFFFFFFEu);
    // The converter came along: the clone still reads names.
    copy->loadXML(element("<M enum=\"Happy\"/>"));
    EXPECT_EQ(mParser.parseIntMessage(*copy), 7);

    // The original is a temporary that is gone after this statement, so the parsed value must come
    // from the clone itself. The clones below are made the same way.
    std::unique_ptr<ZKUMessage> const flag(ZKUBoolMessage(2, true).clone());
    EXPECT_TRUE(mParser.parseBoolMessage(*flag));
    std::unique_ptr<ZKUMessage> const amount(ZKUFloatMessage(2, 1.5f).clone());
    EXPECT_EQ(mParser.parseFloatMessage(*amount), 1.5f);
    std::unique_ptr<ZKUMessage> const name(ZKUStringTokenMessage(2, ZKStringToken("Zebra")).clone());
    EXPECT_EQ(mParser.parseStringTokenMessage(*name), ZKStringToken("Zebra"));
    std::unique_ptr<ZKUMessage> const id(ZKUIdentifierMessage(2, ZKIdentifier(ZKStringToken("Yak"))).clone());
    EXPECT_EQ(mParser.parseIdentifierMessage(*id), ZKIdentifier(ZKStringToken("Yak")));
    std::unique_ptr<ZKUMessage> const entity(ZKUEntityHandleMessage(2, ZKEntityHandle(31, nullptr)).clone());
    EXPECT_EQ(mParser.parseEntityHandleMessage(*entity).getGUID(), 31u);
    std::unique_ptr<ZKUMessage> const text(
        ZKUnicodeStringTokenMessage(2, ZKUnicodeStringToken(u"Emu")).clone());
    EXPECT_EQ(wide(static_cast<ZKUnicodeStringTokenMessage const&>(*text).getValue()), u"Emu");
    std::unique_ptr<ZKUMessage> const plain(ZKUMessage(2).clone());
    EXPECT_EQ(plain->getTypeId(), 2u);
    EXPECT_FALSE(plain->isPropertyMapMessage());
}

TEST_F(ZKUTypedMessageTest, ParticleAttachmentCarriesTheSendersNamesAndIgnoresData)
{
    registerTypes(72, {"ParticleAttachEvent"});
    // bone and system are named variables because the message refers to them instead of copying
    // them; they have to outlive it.
    ZKStringToken const bone("Head");
    ZKUResourceName const system(u"particles/Hearts.psys");
    ZKUParticleAttachmentEventMessage const message(17, bone, system, true);
    EXPECT_EQ(message.getTypeId(), 72u);
    std::unique_ptr<ZKUMessage> const copy(message.clone());
    auto const& attached = static_cast<ZKUParticleAttachmentEventMessage const&>(*copy);
    EXPECT_EQ(attached.getTypeId(), 72u);
    EXPECT_EQ(attached.getGUID(), 17u);
    // Equal addresses, even in the clone, show that it still refers to the sender's variables. A
    // clone kept longer than those variables would refer to dead objects.
    EXPECT_EQ(&attached.getBoneName(), &bone);
    EXPECT_EQ(&attached.getParticleSystem(), &system);
    EXPECT_TRUE(attached.isStoppable());
    // "Feed" would set the id to 1 in the other messages; this one ignores the XML and stays at
    // 72.
    copy->loadXML(element("<M type=\"Feed\"/>"));
    EXPECT_EQ(copy->getTypeId(), 72u);
}
} // namespace

/*
 * Exercises the node classes directly and through parsed documents: storing and finding
 * attributes, reading and writing typed values, linking children, deep copies and binary payloads.
 * Attributes are kept as text, so a typed setter formats a value and a getter parses it again,
 * falling back to the caller's default when the attribute is missing or empty. Order matters
 * throughout, because lookups by name return the first match and the string form follows the
 * stored order. The fixture supplies the allocator and the system layer that nodes need, and nodes
 * made with new are handed over to their parent.
 */
#include "XMLTestSupport.h"

#include "core/string/ZKUnicodeString.h"
#include "core/xml/ZKUXMLAttribute.h"
#include "core/xml/ZKUXMLBinaryData.h"
#include "core/xml/ZKUXMLElement.h"
#include "core/xml/ZKUXMLText.h"

#include <cstring>

namespace
{
using ZKUXMLNodeTest = XMLTest;

std::vector<std::string> attributeNames(ZKUXMLNode const& node)
{
    std::vector<std::string> names;
    for (unsigned int i = 0; i < node.getNumAttributes(); ++i)
    {
        names.emplace_back(node.getAttribute(i)->getName().getStr().c_str());
    }
    return names;
}

TEST_F(ZKUXMLNodeTest, AttributesPastTheFourthKeepTheirOrderInLookupCopyAndOutput)
{
    ZKUXMLElement element("e");
    // Six names put f and g beyond the fourth place, so that lookup, copying and output must cross
    // that boundary in order.
    for (char const* name : {"a", "b", "c", "d", "f", "g"})
    {
        element.setAttribute(name, name);
    }
    std::vector<std::string> const order{"a", "b", "c", "d", "f", "g"};
    EXPECT_EQ(attributeNames(element), order);
    EXPECT_STREQ(element.getAttr("g", nullptr), "g");

    // The clone belongs to the caller, hence the unique_ptr.
    std::unique_ptr<ZKUXMLNode> const copied(element.clone());
    EXPECT_EQ(attributeNames(*copied), order);
    EXPECT_EQ(toString(*copied), R"(<e a="a" b="b" c="c" d="d" f="f" g="g" />)");

    element.removeAttributes();
    EXPECT_EQ(element.getNumAttributes(), 0u);
    EXPECT_EQ(element.getNamedAttribute("f"), nullptr);
}

TEST_F(ZKUXMLNodeTest, AddingAnAttributeTwiceReplacesTheValueInPlaceUnlessDuplicatesAreAllowed)
{
    ZKUXMLElement element("e");
    for (char const* name : {"a", "b", "c", "d", "f"})
    {
        element.setAttribute(name, "old");
    }
    // With duplicates refused, the new value goes into the existing place, tried once for f behind
    // the fourth attribute and once for b before it.
    element.addAttribute(new (kAllocBucketXML) ZKUXMLAttribute("f", "new"), false);
    element.addAttribute(new (kAllocBucketXML) ZKUXMLAttribute("b", "new"), false);
    EXPECT_EQ(attributeNames(element), (std::vector<std::string>{"a", "b", "c", "d", "f"}));
    EXPECT_STREQ(element.getAttr("b", nullptr), "new");
    EXPECT_STREQ(element.getAttr("f", nullptr), "new");

    // With duplicates allowed the count grows from 5 to 6, and the older entry still hides the new
    // one from lookups by name.
    element.addAttribute(new (kAllocBucketXML) ZKUXMLAttribute("a", "second"), true);
    EXPECT_EQ(element.getNumAttributes(), 6u);
    EXPECT_STREQ(element.getAttr("a", nullptr), "old") << "lookups find the first";
    element.addAttribute(nullptr, false);
    EXPECT_EQ(element.getNumAttributes(), 6u);
}

TEST_F(ZKUXMLNodeTest, ManyAttributesAreFoundByNameInPlaceAndTheFirstOfANameWins)
{
    // Ten times the constant makes the attribute list far longer than kIndexedAttributes, so
    // finding by name is tested well beyond that size.
    unsigned int constexpr kCount = 10 * ZKUXMLNode::kIndexedAttributes;
    std::string text = "<e";
    for (unsigned int i = 0; i < kCount; ++i)
    {
        text += " k" + std::to_string(i) + "=\"" + std::to_string(i) + "\"";
    }
    text += " k7=\"again\" />";
    ZKUXMLDocument document;
    ASSERT_TRUE(document.loadData(text.c_str()));
    ZKUXMLNode& element = *document.getFirstChild();
    ASSERT_EQ(element.getNumAttributes(), kCount) << "a repeated name keeps its place";
    for (unsigned int i = 0; i < kCount; ++i)
    {
        std::string const name = "k" + std::to_string(i);
        EXPECT_EQ(element.getAttribute(i)->getName().getStr().c_str(), name);
        // k7 was overwritten with a word by the repeated attribute, so it reads as 0; a result of
        // -1 would mean that it was not found.
        EXPECT_EQ(element.getAttrInt(name.c_str(), -1), i == 7 ? 0 : static_cast<int>(i)) << name;
    }
    EXPECT_STREQ(element.getAttr("k7", nullptr), "again");
    EXPECT_EQ(element.getNamedAttribute("missing"), nullptr);

    element.addAttribute(new (kAllocBucketXML) ZKUXMLAttribute("k3", "second"), true);
    EXPECT_STREQ(element.getAttr("k3", nullptr), "3") << "lookups find the first";
    // Clearing must also reset whatever the lookup by name relies on: the old k3 may not be found,
    // and a k3 set afterwards must be.
    element.removeAttributes();
    EXPECT_EQ(element.getNamedAttribute("k3"), nullptr);
    element.setAttribute("k3", "new");
    EXPECT_STREQ(element.getAttr("k3", nullptr), "new");
}

TEST_F(ZKUXMLNodeTest, TypedGettersReadTheTextOrTakeTheDefault)
{
    ZKUXMLElement e("e");
    e.setAttribute("true", "true");
    e.setAttribute("one", "1");
    e.setAttribute("True", "True");
    e.setAttribute("zero", "0");
    e.setAttribute("yes", "yes");
    e.setAttribute("empty", "");
    e.setAttribute("digits", "42abc");
    e.setAttribute("letters", "abc");
    e.setAttribute("negative", "-3.5");
    e.setAttribute("huge", "1e12");
    e.setAttribute("real", " 2.75");

    struct BooleanCase
    {
        char const* name;
        bool defaultValue;
        bool expected;
    };
    // The texts "true" and "1" count as true, and other non-empty text is false even if the
    // default is true, including "True" with a capital. Empty and missing attributes take the
    // default.
    for (BooleanCase const& c :
         {BooleanCase{"true", false, true}, BooleanCase{"one", false, true}, BooleanCase{"True", true, false},
          BooleanCase{"zero", true, false}, BooleanCase{"yes", true, false}, BooleanCase{"empty", true, true},
          BooleanCase{"missing", true, true}, BooleanCase{"empty", false, false}})
    {
        EXPECT_EQ(e.getAttrBoolean(c.name, c.defaultValue), c.expected) << c.name;
    }

    EXPECT_EQ(e.getAttrInt("digits", 7), 42);
    EXPECT_EQ(e.getAttrInt("letters", 7), 0) << "present but not a number: 0, not the default";
    EXPECT_EQ(e.getAttrInt("empty", 7), 7);
    EXPECT_EQ(e.getAttrInt("huge", 7), 1) << "atoi stops at the e";
    // The unsigned getter reads a real number first and then limits it to the range: -3.5 becomes
    // 0 and 1e12 the maximum, whereas the signed getter above reads just the leading digits.
    EXPECT_EQ(e.getAttrUInt("negative", 7), 0u);
    EXPECT_EQ(e.getAttrUInt("huge", 7), 4294967295u) << "too large for unsigned: the largest";
    EXPECT_EQ(e.getAttrUInt("digits", 7), 42u);
    EXPECT_EQ(e.getAttrFloat("real", 0), 2.75f);
    EXPECT_EQ(e.getAttrFloat("missing", 0.5f), 0.5f);
    EXPECT_STREQ(e.getAttr("empty", "default"), "default");
    EXPECT_EQ(e.getAttrString("digits", ZKString()), "42abc");
    EXPECT_EQ(e.getAttrStringToken("missing", ZKStringToken("d")), ZKStringToken("d"));

    ZKUnicodeString wide;
    // Attribute text is UTF-8, so the bytes C3 A9 must arrive as the single unit U+00E9.
    e.setAttribute("wide", "caf\xC3\xA9");
    e.getAttrUnicodeString(wide, "wide", ZKUnicodeString(u"default"));
    EXPECT_TRUE(wide == u"caf\u00E9");
    e.getAttrUnicodeString(wide, "empty", ZKUnicodeString(u"default"));
    EXPECT_TRUE(wide == u"default");
}

TEST_F(ZKUXMLNodeTest, FloatVectorsCountEveryBlankAsASeparator)
{
    ZKUXMLElement e("e");
    struct Case
    {
        char const* text;
        int max;
        std::vector<float> expected;
    };
    // Every blank ends a number, and a piece without digits reads as 0. Two spaces in "1  2"
    // therefore give 1, 0, 2, a trailing space adds a final 0, and an empty text counts as one 0.
    // Tabs separate too, and reading stops once max numbers are stored.
    for (Case const& c : {Case{"1 2", 4, {1, 2}}, Case{"1  2", 4, {1, 0, 2}}, Case{"1 2 ", 4, {1, 2, 0}},
                          Case{"1\t-2.5", 4, {1, -2.5f}}, Case{"1 2 3 4", 3, {1, 2, 3}}, Case{"", 4, {0}}})
    {
        e.setAttribute("v", c.text);
        // The nines make it visible which entries the getter wrote.
        float out[4] = {9, 9, 9, 9};
        int count = -1;
        e.getAttrFloatVector("v", out, count, c.max);
        EXPECT_EQ(std::vector<float>(out, out + count), c.expected) << '"' << c.text << '"';
        for (int i = count; i < c.max; ++i)
        {
            EXPECT_EQ(out[i], 0.0f) << "the first max entries are cleared";
        }
    }

    // A missing attribute sets the count to 0 but leaves the array as it was, unlike a present
    // one, which clears it first.
    float untouched[2] = {9, 9};
    int count = -1;
    e.getAttrFloatVector("missing", untouched, count, 2);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(untouched[0], 9.0f);

    // A number of some two thousand characters must still be read as one piece, with the 3 after
    // it as the second entry.
    std::string const longNumber = "1." + std::string(2000, '5');
    e.setAttribute("long", (longNumber + " 3").c_str());
    e.getAttrFloatVector("long", untouched, count, 2);
    EXPECT_EQ(count, 2);
    EXPECT_FLOAT_EQ(untouched[0], 1.5555556f);
    EXPECT_EQ(untouched[1], 3.0f);
}

TEST_F(ZKUXMLNodeTest, ListVectorsSplitAtSingleSpacesAndDropAnEmptyEnd)
{
    ZKUXMLElement e("e");
    e.setAttribute("v", "1  2 ");
    // The 7 must be gone afterwards, as a present attribute replaces the list. The double space
    // still gives a 0, but the trailing space adds nothing here, unlike in the array getter.
    std::vector<float> floats{7};
    e.getAttrFloatSTLVector("v", floats);
    EXPECT_EQ(floats, (std::vector<float>{1, 0, 2}));
    std::vector<int> ints;
    // The 0 comes from the empty piece between the closing quote and the space after it. The last
    // piece holds the tab and the 9 as well, but reading stops at the x, giving -8.
    e.setAttribute("i", "5 \"6 7\" -8x\t9");
    e.getAttrIntSTLVector("i", ints);
    EXPECT_EQ(ints, (std::vector<int>{5, 6, 0, -8})) << "a quoted run is one piece; tabs do not split";

    e.getAttrFloatSTLVector("missing", floats);
    EXPECT_EQ(floats, (std::vector<float>{1, 0, 2})) << "a missing attribute leaves the vector";
    // One hundred digits exceed int even after the piece is cut, so the result is the largest int,
    // and the 2 must remain an entry of its own.
    e.setAttribute("long", (std::string(100, '1') + " 2").c_str());
    e.getAttrIntSTLVector("long", ints);
    EXPECT_EQ(ints, (std::vector<int>{2147483647, 2})) << "a long piece is cut, then clamped";
}

TEST_F(ZKUXMLNodeTest, SettersWriteNumbersAsTheGettersReadThem)
{
    ZKUXMLElement e("e");
    float const values[] = {1, 2.5f};
    e.setAttributeFloatVector("v", values, 2);
    EXPECT_STREQ(e.getAttr("v", nullptr), "1 2.500000");
    // In lists a whole number is written without decimals, as with -4, but 3e9 does not fit an int
    // and so takes the six-decimal form.
    e.setAttributeFloatSTLVector("big", {3e9f, -4});
    EXPECT_STREQ(e.getAttr("big", nullptr), "3000000000.000000 -4");
    e.setAttributeIntSTLVector("ints", {-1, 0, 7});
    EXPECT_STREQ(e.getAttr("ints", nullptr), "-1 0 7");
    e.setAttributeInt("int", -12);
    e.setAttributeUInt("uint", 4000000000u);
    e.setAttributeFloat("float", 0.25f);
    e.setAttributeBoolean("bool", false);
    EXPECT_EQ(toString(e), R"(<e v="1 2.500000" big="3000000000.000000 -4" ints="-1 0 7" int="-12" )"
                           R"(uint="4000000000" float="0.250000" bool="false" />)");

    // A count of 0 stores an empty value instead of removing the attribute, and the getters then
    // treat it as absent and return the default.
    e.setAttributeFloatVector("v", values, 0);
    ASSERT_NE(e.getNamedAttribute("v"), nullptr) << "an empty vector keeps the attribute";
    EXPECT_TRUE(e.getNamedAttribute("v")->empty());
    EXPECT_EQ(e.getAttrFloat("v", 8), 8.0f);
    e.setAttribute("v", nullptr);
    EXPECT_TRUE(e.getNamedAttribute("v")->empty());
}

TEST_F(ZKUXMLNodeTest, NamedChildrenAreFoundByNameWhateverTheirKind)
{
    ZKUXMLElement root("root");
    // Binary data has no name, and a text node goes by its text, so the text "item" is found ahead
    // of the element that follows it. The null child is ignored.
    root.addChild(new (kAllocBucketXML) ZKUXMLBinaryData());
    root.addChild(new (kAllocBucketXML) ZKUXMLText("item"));
    root.addChild(new (kAllocBucketXML) ZKUXMLElement("item"));
    root.addChild(nullptr);
    EXPECT_EQ(root.getNamedChild("item")->getType(), ZKUXMLNode::TEXT);
    EXPECT_EQ(root.getNamedChild(ZKStringToken()), nullptr) << "a nameless node is never found";
    EXPECT_EQ(root.getNamedChild("Item"), nullptr);
    root.removeChildren();
    EXPECT_EQ(root.getFirstChild(), nullptr);
}

// Appending keeps the last child at hand: it must follow reads, copies and removal alike.
TEST_F(ZKUXMLNodeTest, ChildrenAppendAtTheEndAfterReadingCopyingAndRemoval)
{
    ZKUXMLDocument document;
    ASSERT_TRUE(document.loadData("<r><a/><b/></r>"));
    ZKUXMLNode* const root = document.getFirstChild();
    root->addChild(new (kAllocBucketXML) ZKUXMLElement("c"));
    ZKUXMLElement source("s");
    source.addChild(new (kAllocBucketXML) ZKUXMLElement("d"));
    source.addChild(new (kAllocBucketXML) ZKUXMLElement("e"));
    // Copying into a node that has children renames it to s and puts d and e behind its own a, b
    // and c; the f added next must follow e.
    source.makeDeepCopy(root);
    root->addChild(new (kAllocBucketXML) ZKUXMLElement("f"));
    EXPECT_EQ(toString(*root), "<s>\n\t<a />\n\t<b />\n\t<c />\n\t<d />\n\t<e />\n\t<f />\n</s>");

    root->removeChildren();
    root->addChild(new (kAllocBucketXML) ZKUXMLElement("g"));
    root->addChild(new (kAllocBucketXML) ZKUXMLElement("h"));
    EXPECT_EQ(toString(*root), "<s>\n\t<g />\n\t<h />\n</s>");
}

TEST_F(ZKUXMLNodeTest, DeepCopiesOwnTheirWholeSubtree)
{
    ZKUXMLDocument document;
    ASSERT_TRUE(document.loadData("<r a='1'><b>text</b><c x='y'/><![CDATA[raw]]></r>"));
    // The original's children are removed before the copy is read, so anything still shared
    // between the two would show.
    std::unique_ptr<ZKUXMLNode> copied(document.copy());
    document.removeChildren();
    EXPECT_EQ(toString(*copied), "<r a=\"1\">\n\t<b>text</b>\n\t<c x=\"y\" />\n\n</r>\n")
        << "the string form leaves out the raw bytes";
    // The cast relies on the order in the source text: under r come b, c and then the CDATA
    // section, which is held as binary data.
    auto const* data = static_cast<ZKUXMLBinaryData const*>(
        copied->getFirstChild()->getFirstChild()->getNextSibling()->getNextSibling());
    ASSERT_EQ(data->getSize(), 3u);
    EXPECT_EQ(std::memcmp(data->getData(), "raw", 3), 0) << "the copy carries the bytes";
}

TEST_F(ZKUXMLNodeTest, BinaryDataGrowsAndReplacesItsPayload)
{
    ZKUXMLBinaryData data;
    // The 0 in the middle shows that the payload goes by its size and not by a terminator.
    unsigned char const bytes[] = {1, 0, 2};
    EXPECT_TRUE(data.setData(bytes, 3));
    EXPECT_TRUE(data.setData(bytes, 0));
    EXPECT_EQ(data.getSize(), 3u) << "nothing to set leaves the payload";
    // appendData returns the start of the added part, which the caller fills in; the earlier bytes
    // must stay in front of it even if the buffer moves.
    unsigned char* const added = data.appendData(2);
    added[0] = 3;
    added[1] = 4;
    EXPECT_EQ(std::vector<unsigned char>(data.getData(), data.getData() + data.getSize()),
              (std::vector<unsigned char>{1, 0, 2, 3, 4}));
    // overwriteData sets the size anew instead of adding to it, so 5 bytes become 1.
    EXPECT_NE(data.overwriteData(1), nullptr);
    EXPECT_EQ(data.getSize(), 1u);
    data.clearData();
    EXPECT_EQ(data.getData(), nullptr);
    EXPECT_EQ(data.getSize(), 0u);
}
} // namespace

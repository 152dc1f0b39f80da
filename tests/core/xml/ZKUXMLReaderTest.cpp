/*
 * Feeds short XML texts to ZKUXMLDocument::loadData and checks both the answer and the tree left
 * in the document. Several tests load one document repeatedly, which relies on a new load
 * replacing the earlier tree. Where the end of the text matters, it is copied into a heap block of
 * exactly its size or placed against an unreadable page, so that an overrun can be caught instead
 * of passing unnoticed. Two small helpers turn a node that may be missing into a comparable string
 * and count direct children.
 */
#include "XMLTestSupport.h"

#include "core/xml/ZKUXMLBinaryData.h"
#include "core/xml/ZKUXMLDeclaration.h"
#include "core/xml/ZKUXMLElement.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>

namespace
{
using ZKUXMLReaderTest = XMLTest;

// The text in a block of exactly its size, so that reading past its end is caught.
std::unique_ptr<char[]> exactCopy(std::string const& text)
{
    // The extra byte is for the terminator, so "<a" takes a block of three bytes and the first
    // byte past its zero is outside the block.
    std::unique_ptr<char[]> copy(new char[text.size() + 1]);
    std::memcpy(copy.get(), text.c_str(), text.size() + 1);
    return copy;
}

// Also serves to read text nodes, whose text is held as their name. The result is a copy, so it
// stays valid after the document loads something else, but it stops at the first zero byte because
// it is built from a C string.
std::string name(ZKUXMLNode const* node)
{
    // A null node gives a visible marker, so a missing node fails the comparison with a readable
    // message instead of crashing the test.
    return node != nullptr ? node->getName().getStr().c_str() : "<none>";
}

// Follows the sibling chain from the first child, so grandchildren are not counted and a node
// without children gives 0.
int countChildren(ZKUXMLNode const& node)
{
    int n = 0;
    for (ZKUXMLNode const* child = node.getFirstChild(); child != nullptr; child = child->getNextSibling())
    {
        ++n;
    }
    return n;
}

TEST_F(ZKUXMLReaderTest, AByteOrderMarkIsSkippedOnlyAtTheStart)
{
    ZKUXMLDocument document;
    EXPECT_TRUE(document.loadData("\xEF\xBB\xBF<a/>"));
    EXPECT_EQ(name(document.getFirstChild()), "a");
    // The leading space means the mark is no longer at the start, so it counts as stray text.
    // Parsing then stops without an error: the load succeeds but leaves an empty tree.
    EXPECT_TRUE(document.loadData(" \xEF\xBB\xBF<a/>")) << "text that is not markup ends the parse";
    EXPECT_EQ(document.getFirstChild(), nullptr);
    // The same rule after an element: a is kept, the stray text stops the parse, and b is not
    // reached.
    EXPECT_TRUE(document.loadData("<a/> stray text <b/>"));
    EXPECT_EQ(countChildren(document), 1);
    // An empty or null text is a failure, unlike the text above that merely yields no nodes.
    EXPECT_FALSE(document.loadData(""));
    EXPECT_FALSE(document.loadData(nullptr));
}

TEST_F(ZKUXMLReaderTest, TextContentIsCondensed)
{
    struct Case
    {
        char const* content;
        char const* text;
    };
    // A run of white space shrinks to one space, and a leading run vanishes if it starts with a
    // newline or tab. So "\n  x\n" loses its front and keeps one space at the back, while "  x  "
    // keeps one on both sides. In the last case the comment splits the text, and the first child
    // holds just the part before it.
    for (Case const& c : {Case{"  x  ", " x "}, Case{"\n  x\n", "x "}, Case{"\ta \t\n b", "a b"},
                          Case{"x &lt; y&#x21;", "x < y!"}, Case{"x<!-- gone -->y", "x"}})
    {
        ZKUXMLDocument document;
        ASSERT_TRUE(document.loadData((std::string("<a>") + c.content + "</a>").c_str())) << c.content;
        EXPECT_EQ(name(document.getFirstChild()->getFirstChild()), c.text) << '"' << c.content << '"';
    }

    ZKUXMLDocument document;
    ASSERT_TRUE(document.loadData("<r>\n  <a/>\n\t<b/>  \n</r>"));
    EXPECT_EQ(countChildren(*document.getFirstChild()), 2) << "white space between elements makes no node";
    // The reference decodes to a space (0x20), so a text counts as blank by its decoded content,
    // not by how it was written.
    ASSERT_TRUE(document.loadData("<r>&#x20;<a/></r>"));
    EXPECT_EQ(countChildren(*document.getFirstChild()), 1) << "a blank text is dropped";
}

TEST_F(ZKUXMLReaderTest, QuotedValuesDecodeTheNamedEntitiesAndTwoDigitReferences)
{
    struct Case
    {
        char const* value;
        char const* read;
    };
    // A reference is "&#x" and exactly two hex digits, with the semicolon optional. In "&#x41B"
    // the digits 41 give 65, the letter A, and B follows as plain text. Decimal references,
    // incomplete ones, bad digits and unknown entity names stay in the value as written.
    for (Case const& c :
         {Case{"&amp;&lt;&gt;&quot;&apos;", "&<>\"'"}, Case{"&#x41;", "A"}, Case{"&#x4a;b", "Jb"},
          Case{"&#x41B", "AB"}, Case{"&#xZZ;", "&#xZZ;"}, Case{"&#x4", "&#x4"}, Case{"&#65;", "&#65;"},
          Case{"&nbsp; a&b", "&nbsp; a&b"}, Case{"", ""}})
    {
        ZKUXMLDocument document;
        ASSERT_TRUE(document.loadData((std::string("<a v=\"") + c.value + "\"/>").c_str())) << c.value;
        EXPECT_STREQ(document.getFirstChild()->getAttr("v", "<none>"), c.read[0] ? c.read : "<none>")
            << c.value;
    }

    ZKUXMLDocument document;
    // A value in single quotes may hold double quotes unescaped. The unquoted 2 is followed
    // directly by the end of the tag, which must not become part of the value.
    ASSERT_TRUE(document.loadData("<a single='say \"hi\"' bare=&amp;x other=2/>"));
    ZKUXMLNode const* a = document.getFirstChild();
    EXPECT_STREQ(a->getAttr("single", nullptr), "say \"hi\"");
    EXPECT_STREQ(a->getAttr("bare", nullptr), "&amp;x") << "an unquoted value is taken as it is";
    EXPECT_STREQ(a->getAttr("other", nullptr), "2");
}

TEST_F(ZKUXMLReaderTest, ARepeatedAttributeKeepsItsPlaceAndTakesTheLaterValue)
{
    ZKUXMLDocument document;
    // The second x overwrites the first in place, giving x=3 then y=2. Code that goes through
    // attributes by index depends on this order and on the count staying 2.
    ASSERT_TRUE(document.loadData("<a x='1' y='2' x='3'/>"));
    ZKUXMLNode const* a = document.getFirstChild();
    ASSERT_EQ(a->getNumAttributes(), 2u);
    EXPECT_EQ(name(document.getFirstChild()), "a");
    EXPECT_TRUE(a->getAttribute(0)->getName() == "x");
    EXPECT_TRUE(a->getAttribute(0)->getValue() == "3");
}

TEST_F(ZKUXMLReaderTest, CommentsAndDeclarationsLeaveNoNodeOtherMarkupIsKeptAsUnknown)
{
    ZKUXMLDocument document;
    // The declaration is recognised in lower and upper case. The two declarations and the comment
    // must leave nothing behind for the document type to be the first child.
    ASSERT_TRUE(document.loadData("<?xml version='1.0'?>\n<?XML VERSION='1.0'?><!-- note -->\n"
                                  "<!DOCTYPE zoo SYSTEM \"zoo.dtd\"><?pi x?><zoo><![CDATA[a<b]]></zoo>"));
    ZKUXMLNode const* doctype = document.getFirstChild();
    ASSERT_NE(doctype, nullptr);
    EXPECT_EQ(doctype->getType(), ZKUXMLNode::UNKNOWN);
    // An unknown node takes as its name all that stands between the angle brackets, including the
    // leading "!" or "?".
    EXPECT_EQ(name(doctype), "!DOCTYPE zoo SYSTEM \"zoo.dtd\"");
    EXPECT_EQ(name(doctype->getNextSibling()), "?pi x?");
    ZKUXMLNode const* zoo = doctype->getNextSibling()->getNextSibling();
    EXPECT_EQ(name(zoo), "zoo");
    // The type must be asserted before the cast below, because static_cast does not check it.
    ASSERT_EQ(zoo->getFirstChild()->getType(), ZKUXMLNode::BINARY_DATA);
    auto const* data = static_cast<ZKUXMLBinaryData const*>(zoo->getFirstChild());
    // The string is built from pointer and size, so the check does not depend on a terminator
    // after the data.
    EXPECT_EQ(std::string(reinterpret_cast<char const*>(data->getData()), data->getSize()), "a<b");

    // The limit counts the characters between the brackets: the "!" and 62 x make 63, which fits,
    // and one more x makes 64, which fails.
    std::string const markup63 = "<!" + std::string(62, 'x') + ">";
    EXPECT_TRUE(document.loadData(markup63.c_str()));
    EXPECT_FALSE(document.loadData(("<!" + std::string(63, 'x') + ">").c_str())) << "64 characters of markup";

    ZKUXMLDeclaration declaration;
    // Read directly, a declaration skips the leading space and the word it does not know. Writing
    // it back uses double quotes throughout, even for the encoding that was read in single quotes.
    EXPECT_NE(declaration.read(" <?xml version=\"1.0\" encoding='UTF-8' junk standalone=\"yes\"?>"), nullptr);
    EXPECT_TRUE(declaration.getEncoding().getValue() == "UTF-8");
    EXPECT_EQ(toString(declaration), "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>");
}

TEST_F(ZKUXMLReaderTest, MalformedMarkupFailsAndKeepsWhatWasRead)
{
    // These pin down strict rules: no space inside an end tag or between "/" and ">", names that
    // match in case, no dot in a tag name, and attributes that have a value and do not start with
    // a digit. The others end before their elements are closed.
    for (char const* text : {"<a></a >", "<a></A>", "<a.b/>", "<a x='1'/", "<a/ >", "<a x></a>", "<a 1='x'/>",
                             "<a><b></a>", "<a>text", "<a x='1' y"})
    {
        ZKUXMLDocument document;
        EXPECT_FALSE(document.loadData(text)) << text;
    }

    ZKUXMLDocument document;
    // The end tag c does not match b. By then a and b, with its attribute, are already linked into
    // the tree, so a caller must judge success by the return value and not by whether the document
    // has children.
    EXPECT_FALSE(document.loadData("<r><a/><b x='1'></c></r>"));
    ZKUXMLNode const* r = document.getFirstChild();
    ASSERT_NE(r, nullptr) << "the failed element is still in the tree";
    EXPECT_EQ(name(r->getFirstChild()), "a");
    EXPECT_EQ(name(r->getFirstChild()->getNextSibling()), "b");
    EXPECT_STREQ(r->getFirstChild()->getNextSibling()->getAttr("x", nullptr), "1");
}

TEST_F(ZKUXMLReaderTest, CDATAHoldsZeroBytesWhenTheTextLengthIsKnown)
{
    // The text is kept as an array so that sizeof gives its full length. A string built from the
    // bare pointer would stop at the first zero; the 1 taken off is the literal's own terminator.
    constexpr char kText[] = "<a><![CDATA[x\0\0y]]><b/></a>";
    std::string const text(kText, sizeof(kText) - 1);
    std::unique_ptr<char[]> const exact(new char[text.size() + 1]);
    std::memcpy(exact.get(), text.data(), text.size());
    // The copy above leaves out the terminator, so it is added here for the later load that passes
    // no length.
    exact[text.size()] = 0;

    ZKUXMLDocument document;
    ASSERT_TRUE(document.loadData(exact.get(), text.size()));
    ZKUXMLNode const* a = document.getFirstChild();
    ASSERT_EQ(a->getFirstChild()->getType(), ZKUXMLNode::BINARY_DATA);
    auto const* data = static_cast<ZKUXMLBinaryData const*>(a->getFirstChild());
    EXPECT_EQ(std::string(reinterpret_cast<char const*>(data->getData()), data->getSize()),
              std::string("x\0\0y", 4));
    EXPECT_EQ(name(data->getNextSibling()), "b");

    // Seen as a C string the text is "<a><![CDATA[x", a section that is not closed.
    EXPECT_FALSE(document.loadData(exact.get())) << "without the length the text ends at the first zero";
    // The 16 characters are 3 for the tag, 9 for the section opening, then x, the zero and "]]".
    // The given length thus ends just where the closing ">" would have to come, and the reader
    // must not look for it beyond.
    std::string const open("<a><![CDATA[x\0]]", 16);
    std::unique_ptr<char[]> const unclosed(new char[open.size() + 1]);
    std::memcpy(unclosed.get(), open.data(), open.size() + 1);
    EXPECT_FALSE(document.loadData(unclosed.get(), open.size())) << "no reading past the given length";
}

TEST_F(ZKUXMLReaderTest, TextThatEndsInsideAConstructFailsWithoutReadingPastItsEnd)
{
    // Each text breaks off in a different state of the reader: in a comment, a CDATA section, a
    // quoted value, a reference, a declaration, a tag, or an element that lacks its end tag.
    for (char const* text :
         {"<a><!-- open", "<!-- open", "<a><![CDATA[open]]", "<![CDATA[", "<a x='open", "<a x=\"&#x41",
          "<a x='&#x4", "<a>&#x41", "<a>&#x", "<?xml version='1.0'", "<a x=", "<a x", "<a", "<a>", "<a></a"})
    {
        std::unique_ptr<char[]> const exact = exactCopy(text);
        ZKUXMLDocument document;
        EXPECT_FALSE(document.loadData(exact.get())) << text;
    }
    // Unlike the constructs above, markup kept as unknown needs no closing bracket, and its name
    // is then the rest of the text.
    std::unique_ptr<char[]> const unknown = exactCopy("<!DOCTYPE open");
    ZKUXMLDocument document;
    EXPECT_TRUE(document.loadData(unknown.get())) << "unknown markup may run to the end";
    EXPECT_EQ(name(document.getFirstChild()), "!DOCTYPE open");
}

TEST_F(ZKUXMLReaderTest, LongNamesAndValuesReadWhole)
{
    std::string const longName(300, 'n');
    std::string const longValue(5000, 'v');
    // The long value is used twice, as a quoted attribute and as element text. The reference at
    // the end of q adds one decoded character, so q must come back 5001 characters long. The
    // unquoted u has the greatest length allowed.
    std::string const text = "<" + longName + " q='" + longValue + "&amp;' u=" + std::string(511, 'u') + ">" +
                             longValue + "</" + longName + ">";
    std::unique_ptr<char[]> const exact = exactCopy(text);
    ZKUXMLDocument document;
    ASSERT_TRUE(document.loadData(exact.get()));
    ZKUXMLNode const* element = document.getFirstChild();
    EXPECT_EQ(name(element), longName);
    EXPECT_EQ(std::string(element->getAttr("q", "")), longValue + "&");
    // With the empty fallback a missing attribute would show as size 0, so a lost value cannot
    // pass.
    EXPECT_EQ(std::string(element->getAttr("u", "")).size(), 511u);
    EXPECT_EQ(name(element->getFirstChild()), longValue);

    EXPECT_FALSE(document.loadData(("<a u=" + std::string(512, 'u') + "/>").c_str()))
        << "an unquoted value is at most 511 characters";
}

TEST_F(ZKUXMLReaderTest, NamesAndValuesOfEveryLengthAndAlignmentReadWhole)
{
    // The reader looks at sixteen bytes at once: lengths around and past that, at every offset.
    for (unsigned long length = 1; length <= 40; ++length)
    {
        // The suffix ends the name with the characters other than letters that a name may hold.
        // With it, tags run from 5 to 44 characters and so cross both 16 and 32.
        std::string const tag = std::string(length, 'n') + "-:_9";
        std::string const value(length, 'v');
        // One value is plain and the other ends in a reference, so values with and without
        // decoding are tried at each length.
        std::string const text = "<" + tag + " " + tag + "='" + value + "' q=\"" + value + "&amp;\"/>";
        for (unsigned long offset = 0; offset < 16; ++offset)
        {
            // The text starts offset bytes into the block and its terminator is the last byte. If
            // the block itself starts on a sixteen-byte boundary, the sixteen offsets cover every
            // alignment.
            std::unique_ptr<char[]> const buffer(new char[offset + text.size() + 1]);
            std::memcpy(buffer.get() + offset, text.c_str(), text.size() + 1);
            ZKUXMLDocument document;
            ASSERT_TRUE(document.loadData(buffer.get() + offset)) << text << " at " << offset;
            ZKUXMLNode const* element = document.getFirstChild();
            EXPECT_EQ(name(element), tag);
            EXPECT_EQ(element->getAttr(tag.c_str(), ""), value);
            EXPECT_EQ(element->getAttr("q", ""), value + "&");
        }
    }
}

TEST_F(ZKUXMLReaderTest, AttributesReadTheSameWhetherSeenBeforeOrNot)
{
    // Short attributes are kept whole once read: each is read twice, once new and once kept, beside
    // ones that differ from it by a byte, a quote or a length.
    struct Case
    {
        char const* text;
        char const* name;
        char const* value;
    };
    // The last six attributes measure 16, 16, 17, 18, 17 and 18 characters with equals sign and
    // quotes, so they lie on both sides of sixteen. The first ones share names or values, so a
    // comparison that ignored the quote or the length would mix them up.
    Case const cases[] = {
        {"a=\"b\"", "a", "b"},
        {"a=\"bc\"", "a", "bc"},
        {"ab=\"c\"", "ab", "c"},
        {"a='b'", "a", "b"},
        {"a='x\"y'", "a", "x\"y"},
        {"a=\"x'y\"", "a", "x'y"},
        {"a=\"\"", "a", ""},
        {"a=\"&amp;\"", "a", "&"},
        {"a = \"b\"", "a", "b"},
        {"a=b", "a", "b"},
        {"abcdefghijklm=\"\"", "abcdefghijklm", ""},
        {"abcdefghijkl=\"v\"", "abcdefghijkl", "v"},
        {"abcdefghijk=\"vwx\"", "abcdefghijk", "vwx"},
        {"abcdefghijk=\"vwxy\"", "abcdefghijk", "vwxy"},
        {"n=\"0123456789abc\"", "n", "0123456789abc"},
        {"n=\"0123456789abcd\"", "n", "0123456789abcd"},
    };
    for (int pass = 0; pass < 2; ++pass)
    {
        for (Case const& c : cases)
        {
            // The attribute z follows directly, which shows that the reader resumed at the right
            // place after the one being tested.
            std::unique_ptr<char[]> const exact = exactCopy(std::string("<e ") + c.text + " z='1'/>");
            ZKUXMLDocument document;
            ASSERT_TRUE(document.loadData(exact.get())) << c.text;
            ZKUXMLNode const* e = document.getFirstChild();
            ASSERT_EQ(e->getNumAttributes(), 2u) << c.text;
            EXPECT_EQ(std::string(e->getAttribute(0)->getName().getStr().c_str()), c.name) << c.text;
            EXPECT_EQ(std::string(e->getAttribute(0)->getValue().getStr().c_str()), c.value) << c.text;
            EXPECT_EQ(std::string(e->getAttr("z", "")), "1") << c.text;
        }
    }
    // These begin like attributes read above but lack the matching closing quote. They must fail
    // although a="b" and a='b' have already been read successfully.
    for (char const* text : {"<e a=\"b/>", "<e a='b\"/>", "<e a=\"b"})
    {
        std::unique_ptr<char[]> const exact = exactCopy(text);
        ZKUXMLDocument document;
        EXPECT_FALSE(document.loadData(exact.get())) << text;
    }
}

TEST_F(ZKUXMLReaderTest, TextThatEndsAtAPageEndIsReadWithoutTouchingTheNextPage)
{
    long const page = sysconf(_SC_PAGESIZE);
    void* const pages = mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(pages, MAP_FAILED);
    // The first byte of the second page, which the next call makes unreadable. That call is
    // asserted because without the protection an overrun would go unnoticed.
    char* const guard = static_cast<char*>(pages) + page;
    ASSERT_EQ(mprotect(guard, page, PROT_NONE), 0);
    // Each text ends its page with its terminator, so that any look at the next page faults.
    for (unsigned long length = 1; length <= 20; ++length)
    {
        std::string const name(length, 'e');
        for (std::string const& text : {"<" + name + "/>", "<a " + name + "='" + name + "'/>",
                                        "<a>" + name + "</a>", "<a " + name + "=" + name + "/>"})
        {
            // Puts the terminator in the last byte before the guard: "<e/>" has 4 characters, so
            // it starts 5 bytes before it. The longest text here has 48 characters and fits easily
            // in one page.
            char* const start = guard - text.size() - 1;
            std::memcpy(start, text.c_str(), text.size() + 1);
            ZKUXMLDocument document;
            EXPECT_TRUE(document.loadData(start)) << text;
            ASSERT_NE(document.getFirstChild(), nullptr) << text;
        }
    }
    munmap(pages, 2 * page);
}

TEST_F(ZKUXMLReaderTest, AValueWithADecodedZeroByteIsNotTheTextBeforeIt)
{
    // The value of x is p and a zero byte, two characters, while y is p alone. Compared as C
    // strings they would look equal. Both orders are tried, so the result must not depend on which
    // value is read first.
    for (char const* text : {"<a x='p&#x00;' y='p'/>", "<a y='p' x='p&#x00;'/>"})
    {
        ZKUXMLDocument document;
        ASSERT_TRUE(document.loadData(text)) << text;
        ZKUXMLNode const* a = document.getFirstChild();
        ZKStringToken const& x = a->getNamedAttribute("x")->getValue();
        ZKStringToken const& y = a->getNamedAttribute("y")->getValue();
        EXPECT_EQ(x.length(), 2u) << text;
        EXPECT_EQ(y.length(), 1u) << text;
        EXPECT_FALSE(x == y) << text;
    }
}

TEST_F(ZKUXMLReaderTest, NestingDeeperThanTheLimitFails)
{
    // Builds depth start tags followed by as many end tags, so 2 gives "<a><a></a></a>".
    auto nested = [](int depth)
    {
        std::string text;
        for (int i = 0; i < depth; ++i)
        {
            text += "<a>";
        }
        for (int i = 0; i < depth; ++i)
        {
            text += "</a>";
        }
        return text;
    };
    ZKUXMLDocument document;
    EXPECT_TRUE(document.loadData(nested(ZKUXMLElement::kMaxDepth).c_str()));
    EXPECT_FALSE(document.loadData(nested(ZKUXMLElement::kMaxDepth + 1).c_str()));
    // The load before this one gave up in the middle of the nesting. If it left its depth count
    // raised, this text at exactly the limit would now fail.
    EXPECT_TRUE(document.loadData(nested(ZKUXMLElement::kMaxDepth).c_str())) << "the depth count recovers";
}
} // namespace

/*
 * Builds or parses small documents, writes them with saveFile or toString and compares the exact
 * output; the second fixture goes the other way and loads documents from files in memory. Saving
 * picks a save type for the duration of one call, and the indent switch and the error handler are
 * shared by the whole program, so a test that changes them has to put them back.
 */
#include "XMLTestSupport.h"

#include "core/xml/ZKUXMLBinaryData.h"
#include "core/xml/ZKUXMLElement.h"
#include "core/xml/ZKUXMLText.h"
#include "core/xml/ZKUXMLUnknown.h"
#include "core/xml/ZKUXMLUtil.h"

namespace
{
using ZKUXMLWriterTest = XMLTest;

// r holding an empty a and b with x="1" and the text hi.
void buildExample(ZKUXMLDocument& document)
{
    // The nodes are created with new and handed to addChild, and nothing here deletes them
    // afterwards. Adding r last attaches the finished tree in one step.
    auto* r = new (kAllocBucketXML) ZKUXMLElement("r");
    r->addChild(new (kAllocBucketXML) ZKUXMLElement("a"));
    auto* b = new (kAllocBucketXML) ZKUXMLElement("b");
    b->setAttribute("x", "1");
    b->addChild(new (kAllocBucketXML) ZKUXMLText("hi"));
    r->addChild(b);
    document.addChild(r);
}

TEST_F(ZKUXMLWriterTest, SavedFilesStartWithAByteOrderMarkAndIndentByTabs)
{
    ZKUXMLDocument document;
    buildExample(document);
    MemoryFile file;
    EXPECT_TRUE(document.saveFile(file, ZKUXMLUtil::kDocTypeStandard));
    // Saved to a file, an element with child elements gets a space before its closing bracket, as
    // in "<r >". toString writes neither that space nor the byte order mark. An element that holds
    // just text stays on one line.
    EXPECT_EQ(file.text(), "\xEF\xBB\xBF<r >\n\t<a />\n\t<b x=\"1\">hi</b>\n</r>\n");
    EXPECT_EQ(toString(document), "<r>\n\t<a />\n\t<b x=\"1\">hi</b>\n</r>\n");

    // The switch removes the tabs but keeps the line breaks. It is static, so it is set back for
    // the tests that follow.
    ZKUXMLUtil::sAllowIndentsInXML = false;
    EXPECT_EQ(toString(document), "<r>\n<a />\n<b x=\"1\">hi</b>\n</r>\n");
    ZKUXMLUtil::sAllowIndentsInXML = true;
}

TEST_F(ZKUXMLWriterTest, TextIsEscapedExceptCharacterReferences)
{
    ZKUXMLElement element("e");
    // A lone "&" is escaped, but one that begins "&#x" is left alone. The text below shows that
    // these three characters suffice, even with no digits after them.
    element.setAttribute("v", "a<b>&\"c'&#x41;");
    element.addChild(new (kAllocBucketXML) ZKUXMLText("1 < 2 &#x"));
    EXPECT_EQ(toString(element), "<e v=\"a&lt;b&gt;&amp;&quot;c&apos;&#x41;\">1 &lt; 2 &#x</e>");

    ZKUXMLDocument document;
    // The element lives on the stack, so the document is given a clone.
    document.addChild(element.clone());
    MemoryFile file;
    EXPECT_TRUE(document.saveFile(file, ZKUXMLUtil::kDocTypeApostrophes));
    EXPECT_NE(file.text().find("&quot;c'&#x41;"), std::string::npos) << "apostrophes stay in this save type";
    EXPECT_EQ(ZKUXMLUtil::getSaveType(), ZKUXMLUtil::kDocTypeStandard);
}

TEST_F(ZKUXMLWriterTest, WrittenDocumentsReadBackTheSame)
{
    // Reading drops the declaration and the white space between elements, so the output cannot
    // equal this source. The round trip is therefore judged by writing both documents and
    // comparing the results.
    char const* const text =
        "<?xml version='1.0'?><!DOCTYPE zoo><zoo name='Z &amp; Co'>\n"
        "  <pen animals='3'><![CDATA[<raw>]]></pen>\n  <note>tall &lt; small</note>\n</zoo>";
    ZKUXMLDocument document;
    ASSERT_TRUE(document.loadData(text));
    MemoryFile file;
    ASSERT_TRUE(document.saveFile(file, ZKUXMLUtil::kDocTypeStandard));
    EXPECT_EQ(file.text(),
              "\xEF\xBB\xBF<!DOCTYPE zoo>\n<zoo name=\"Z &amp; Co\" >\n"
              "\t<pen animals=\"3\" >\n<![CDATA[<raw>]]>\n\t</pen>\n\t<note>tall &lt; small</note>\n"
              "</zoo>\n");
    ZKUXMLDocument again;
    ASSERT_TRUE(again.loadData(file.text().c_str()));
    EXPECT_EQ(toString(again), toString(document));
}

TEST_F(ZKUXMLWriterTest, ASaveThatTheFileCannotTakeFails)
{
    ZKUXMLDocument document;
    buildExample(document);
    MemoryFile full;
    // The whole document would take 37 bytes with its mark, well over this limit.
    full.writeLimit = 10;
    EXPECT_FALSE(document.saveFile(full, ZKUXMLUtil::kDocTypeStandard));
    MemoryFile closed;
    closed.valid = false;
    EXPECT_FALSE(document.saveFile(closed, ZKUXMLUtil::kDocTypeStandard));
    EXPECT_TRUE(closed.bytes.empty());
}

class ZKUXMLLoadFileTest : public XMLTest
{
protected:
    // The handler is a global pointer to a member of this fixture, so the destructor must clear it
    // before that member is gone.
    ZKUXMLLoadFileTest() { ZKUXMLUtil::setErrorHandler(&mErrors); }
    ~ZKUXMLLoadFileTest() override { ZKUXMLUtil::setErrorHandler(nullptr); }

    RecordingErrorHandler mErrors;
};

// loadFile answers whether the file was read, not whether it parsed; parseFile answers both.
TEST_F(ZKUXMLLoadFileTest, AFileThatReadsWholeLoadsEvenWhenMalformedAndTheFaultIsReported)
{
    ZKUXMLDocument document;
    MemoryFile good("<zoo><pen/></zoo>");
    EXPECT_TRUE(document.parseFile(u"Config/Zoo.xml", good));
    EXPECT_TRUE(document.loadFile(u"Config/Zoo.xml", good));
    EXPECT_EQ(document.getName().getStr(), "Config/Zoo.xml");
    EXPECT_EQ(toString(document), "<zoo>\n\t<pen />\n</zoo>\n");
    EXPECT_TRUE(mErrors.reports.empty());

    MemoryFile malformed("<zoo>\n  <pen>\n  </Pen>\n</zoo>");
    EXPECT_TRUE(document.loadFile(u"Config/Bad.xml", malformed));
    EXPECT_EQ(toString(document), "<zoo>\n\t<pen />\n</zoo>\n") << "the partial tree stays";
    ASSERT_EQ(mErrors.reports.size(), 1u);
    // Positions count from 1 and point at the start of the wrong end tag: the third line has two
    // spaces, so its "<" is in column 3.
    EXPECT_EQ(mErrors.reports[0], "XML parse error in \"Config/Bad.xml\" at line 3, column 3");
    EXPECT_FALSE(document.parseFile(u"Config/Bad.xml", malformed));
    EXPECT_EQ(toString(document), "<zoo>\n\t<pen />\n</zoo>\n");
    EXPECT_EQ(mErrors.reports.size(), 2u);
}

TEST_F(ZKUXMLLoadFileTest, AFileThatCannotBeReadWholeDoesNotLoad)
{
    ZKUXMLDocument document;
    MemoryFile truncated("<zoo><pen/></zoo>");
    // Less than half of the 17 bytes arrive. That is a failed read and not a parse error, so no
    // report is expected.
    truncated.readLimit = 8;
    EXPECT_FALSE(document.loadFile(u"Truncated.xml", truncated));
    EXPECT_FALSE(document.parseFile(u"Truncated.xml", truncated));
    MemoryFile empty;
    EXPECT_FALSE(document.loadFile(u"Empty.xml", empty));
    EXPECT_EQ(document.getFirstChild(), nullptr);
    EXPECT_TRUE(mErrors.reports.empty());
}
} // namespace

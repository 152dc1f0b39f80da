/*
 * Reads an element and its subtree from text and writes them back to a file or string. Reading is
 * recursive: read takes the name and attributes, readValue builds the children through identify
 * and their own read, and readClosingTag checks that the content ended at the matching tag. The
 * nesting count is shared by all elements being read, so one limit covers the whole recursion.
 * Both output forms run the same template, and a sink decides whether pieces go straight into a
 * string or are gathered and flushed to a file.
 */
#include "core/xml/ZKUXMLElement.h"

#include "core/file/IZKUSynchronousFile.h"
#include "core/string/ZKString.h"
#include "core/xml/ZKUXMLAllocatorSingleton.h"
#include "core/xml/ZKUXMLAttribute.h"
#include "core/xml/ZKUXMLText.h"
#include "core/xml/ZKUXMLUtil.h"

#include <cstring>

namespace
{
// Nesting of the elements being read; the reader is not re-entrant.
int sReadDepth = 0;

// Counts one level for the lifetime of a read call, so each return path gives the level back. The
// outermost element counts as 1: with kMaxDepth at 256, the 256th nested element is accepted and
// the 257th fails.
class ReadDepthScope
{
public:
    ReadDepthScope() { ++sReadDepth; }
    ~ReadDepthScope() { --sReadDepth; }
    bool tooDeep() const { return sReadDepth > ZKUXMLElement::kMaxDepth; }
};

// The names of an element's inline attributes, compared with a name all at once rather than in a
// loop whose length changes from one element to the next. Once every inline place is taken, any
// name may be a repeat.
class InlineNames
{
public:
    // Starts from the attributes the node already holds, so reading into an element that has some
    // updates them instead of adding repeats.
    explicit InlineNames(ZKUXMLNode const& node)
    {
        for (unsigned int i = 0; i < node.getNumAttributes(); ++i)
        {
            add(node.getAttribute(i)->getName());
        }
    }
    bool contains(ZKStringToken const& name) const
    {
        // The sum compares all four places without stopping early, which works because free places
        // point at the null token and can be dereferenced. It is written for four places, so it
        // must change together with kNumInlineAttributes.
        return mCount >= ZKUXMLNode::kNumInlineAttributes || (*mpNames[0] == name) + (*mpNames[1] == name) +
                                                                     (*mpNames[2] == name) +
                                                                     (*mpNames[3] == name) !=
                                                                 0;
    }
    void add(ZKStringToken const& name)
    {
        if (mCount < ZKUXMLNode::kNumInlineAttributes)
        {
            // Keeps a pointer, not a copy: the attribute owning the name must outlive this object.
            // The reader adds a name just before the element takes that attribute over.
            mpNames[mCount] = &name;
        }
        ++mCount;
    }

private:
    // Places not taken hold the null token, the name of no attribute read.
    ZKStringToken const* mpNames[ZKUXMLNode::kNumInlineAttributes] = {
        &ZKStringToken::sEmptyString, &ZKStringToken::sEmptyString, &ZKStringToken::sEmptyString,
        &ZKStringToken::sEmptyString};
    unsigned int mCount = 0;
};

// The string form writes every piece straight into the string being written.
class StringSink
{
public:
    explicit StringSink(ZKString& out) : mOut(out) {}
    ZKString& line() { return mOut; }
    void flush() {}
    void child(ZKUXMLNode const& node, int level) { node.writeToString(mOut, level); }

private:
    ZKString& mOut;
};

// The file form gathers the pieces of a line and writes them at each flush.
class FileSink
{
public:
    explicit FileSink(IZKUSynchronousFile& file) : mFile(file) {}
    ZKString& line() { return mLine; }
    void flush()
    {
        if (!mLine.empty())
        {
            mFile.write(mLine.c_str(), static_cast<unsigned int>(mLine.length()));
            mLine.truncate(0);
        }
    }
    void child(ZKUXMLNode const& node, int level)
    {
        // The child writes to the file itself, so the parent's pending start tag has to go out
        // first or it would land after the child.
        flush();
        node.write(mFile, level);
    }

private:
    IZKUSynchronousFile& mFile;
    ZKString mLine;
};

// One text child stays on the tag's line; other children go on lines of their own, one tab
// deeper, after the start tag ends with open.
template <class Sink>
void writeElement(ZKUXMLElement const& element, Sink&& sink, int level, char const* open)
{
    // An element without a name writes nothing at all, its children included. For an element a
    // holding an empty element b at level 0, the file form is "<a >", a line break, a tab, "<b
    // />", a line break and "</a>".
    ZKString const& name = element.getName().getStr();
    if (name.empty())
    {
        return;
    }
    ZKString& line = sink.line();
    ZKUXMLUtil::indent(line, level);
    ZKUXMLUtil::append(line, '<');
    ZKUXMLUtil::writeString(name, &line);
    for (unsigned int i = 0; i < element.getNumAttributes(); ++i)
    {
        ZKUXMLUtil::append(line, ' ');
        element.getAttribute(i)->writeToString(line);
    }
    ZKUXMLNode const* child = element.getFirstChild();
    if (child == nullptr)
    {
        ZKUXMLUtil::append(line, " />");
        sink.flush();
        return;
    }
    // White space added around a lone text would become part of what is read back, so that text
    // gets no line break or indent.
    bool const oneText = child->getType() == ZKUXMLNode::TEXT && child->getNextSibling() == nullptr;
    ZKUXMLUtil::append(line, oneText ? ">" : open);
    for (; child != nullptr; child = child->getNextSibling())
    {
        // Text among other children follows directly on what precedes it; the line break is for
        // the other kinds.
        if (child->getType() != ZKUXMLNode::TEXT)
        {
            ZKUXMLUtil::append(line, '\n');
        }
        sink.child(*child, level + 1);
    }
    if (!oneText)
    {
        ZKUXMLUtil::append(line, '\n');
        ZKUXMLUtil::indent(line, level);
    }
    ZKUXMLUtil::append(line, "</");
    ZKUXMLUtil::writeString(name, &line);
    ZKUXMLUtil::append(line, '>');
    sink.flush();
}
} // namespace

// Being noexcept, it may return null, and the new expression then yields null without running the
// constructor. Callers therefore test the result.
void* ZKUXMLElement::operator new(std::size_t size, eAllocBucket) noexcept
{
    return ZKUXMLAllocatorSingleton::allocate<&IZKUXMLAllocator::allocateElement>(size);
}

void ZKUXMLElement::operator delete(void* p) noexcept
{
    ZKUXMLAllocatorSingleton::deallocate<&IZKUXMLAllocator::deallocateElement>(p);
}

// The children are cloned recursively by makeDeepCopy; the caller owns the result.
ZKUXMLNode* ZKUXMLElement::copy() const
{
    ZKUXMLElement* const element = new (kAllocBucketXML) ZKUXMLElement();
    if (element != nullptr)
    {
        makeDeepCopy(element);
    }
    return element;
}

char const* ZKUXMLElement::read(char const* text)
{
    // Must be made before the depth test, since the count it tests includes this element.
    ReadDepthScope const depth;
    char const* const start = ZKUXMLUtil::skipWhiteSpace(text);
    if (start == nullptr || *start != '<' || depth.tooDeep())
    {
        return ZKUXMLUtil::fail(start);
    }
    char const* p = ZKUXMLUtil::readName(start + 1, &mName);
    if (p == nullptr)
    {
        return ZKUXMLUtil::fail(start + 1);
    }
    InlineNames names(*this);
    for (;;)
    {
        p = ZKUXMLUtil::skipWhiteSpace(p);
        if (*p == 0)
        {
            return ZKUXMLUtil::fail(p);
        }
        if (*p == '/')
        {
            // An empty element ends here without readValue, so children it held before the call
            // stay.
            return p[1] == '>' ? p + 2 : ZKUXMLUtil::fail(p);
        }
        if (*p == '>')
        {
            char const* const end = readValue(p + 1);
            if (end == nullptr)
            {
                return nullptr;
            }
            // When readValue stopped at the end of the text, no "</" is there, so a missing
            // closing tag is caught here too.
            char const* const after = readClosingTag(end);
            return after != nullptr ? after : ZKUXMLUtil::fail(end);
        }
        ZKUXMLAttribute* const attribute = new (kAllocBucketXML) ZKUXMLAttribute();
        if (attribute == nullptr)
        {
            return ZKUXMLUtil::fail(p);
        }
        char const* const next = attribute->read(p);
        if (next == nullptr || *next == 0)
        {
            // The element does not own the attribute yet, so it is destroyed here. An attribute
            // that ends at the terminating zero fails as well, because the tag can no longer be
            // closed.
            delete attribute;
            return next == nullptr ? nullptr : ZKUXMLUtil::fail(next);
        }
        // Only a repeated name needs the search for the attribute it updates.
        bool const repeated = names.contains(attribute->getName());
        if (!repeated)
        {
            names.add(attribute->getName());
        }
        // After four attributes contains answers true for any name, so the fifth and later ones go
        // through the search in addAttribute even when their names are new.
        addAttribute(attribute, !repeated);
        p = next;
    }
}

char const* ZKUXMLElement::readValue(char const* text)
{
    removeChildren();
    char const* p = text;
    for (;;)
    {
        char const* const markup = ZKUXMLUtil::skipWhiteSpace(p);
        if (*markup == 0 || (markup[0] == '<' && markup[1] == '/'))
        {
            return markup;
        }
        ZKUXMLNode* child;
        if (*markup == '<')
        {
            bool error = false;
            // identify moves p: past a comment or declaration, where the loop goes on from the new
            // position, or to the "<" from which the new child reads.
            p = markup;
            child = identify(p, error);
            if (child == nullptr)
            {
                if (error)
                {
                    return nullptr;
                }
                continue;
            }
            p = child->read(p);
        }
        else
        {
            // The text starts before the white space, which the condensing rule looks at.
            ZKUXMLText* const textNode = new (kAllocBucketXML) ZKUXMLText();
            if (textNode == nullptr)
            {
                return ZKUXMLUtil::fail(markup);
            }
            p = textNode->read(p);
            if (p != nullptr && textNode->isBlank())
            {
                delete textNode;
                continue;
            }
            child = textNode;
        }
        // Added before the null test, so a child that failed halfway is owned by this element and
        // remains in the partial tree.
        addChild(child);
        if (p == nullptr)
        {
            return nullptr;
        }
    }
}

char const* ZKUXMLElement::readClosingTag(char const* text) const
{
    ZKString const& name = mName.getStr();
    unsigned long const n = name.length();
    // The tests run left to right and stop at the first mismatch, so nothing past the terminating
    // zero is read. For the name "ab", n is 2: text[4] must be '>' and the result is text + 5.
    if (text[0] != '<' || text[1] != '/' || std::strncmp(text + 2, name.c_str(), n) != 0 ||
        text[2 + n] != '>')
    {
        return nullptr;
    }
    return text + 3 + n;
}

void ZKUXMLElement::write(IZKUSynchronousFile& file, int indentLevel) const
{
    writeElement(*this, FileSink(file), indentLevel, " >");
}

void ZKUXMLElement::writeToString(ZKString& out, int indentLevel) const
{
    writeElement(*this, StringSink(out), indentLevel, ">");
}

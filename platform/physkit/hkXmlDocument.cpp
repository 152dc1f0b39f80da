/*
 * Parses a small XML subset by recursive descent, in one forward pass over the caller's buffer.
 * parse resets the state, then element and content call each other down the tree; the helpers
 * advance the shared m_pos and m_line, and a false from one of them unwinds the whole recursion.
 * Elements lie in one flat vector, the root at index 0, and name their children by index. Names
 * and values are copied out, so the buffer is needed only during parse.
 */
#include "physkit/hkXmlDocument.h"

#include <cstring>

bool hkXmlDocument::parse(char const* text, std::size_t size)
{
    m_text = text;
    m_size = size;
    m_pos = 0;
    m_line = 1;
    m_elements.clear();
    m_error.clear();
    if (startsWith("\xEF\xBB\xBF"))
        m_pos = 3;
    int root = 0;
    if (!skipMisc() || atEnd())
        return fail("no root element");
    // A fault leaves the elements read so far in place, so the tree is complete only when parse
    // returns true.
    if (!element(0, root) || !skipMisc())
        return false;
    return atEnd() || fail("text after the root element");
}

char const* hkXmlDocument::findAttribute(Element const& element, char const* name)
{
    for (Attribute const& attribute : element.m_attributes)
        if (attribute.m_name == name)
            return attribute.m_value.c_str();
    return nullptr;
}

bool hkXmlDocument::fail(char const* what)
{
    // The first message wins: a caller may fail again on the way out, as parse does after
    // skipMisc, without hiding the cause.
    if (m_error.empty())
        m_error = std::string(what) + " (line " + std::to_string(m_line) + ")";
    return false;
}

bool hkXmlDocument::startsWith(char const* text) const
{
    std::size_t const length = std::strlen(text);
    // The length test comes first so that memcmp stays inside the buffer. m_pos never passes
    // m_size, so the subtraction cannot wrap.
    return length <= m_size - m_pos && std::memcmp(m_text + m_pos, text, length) == 0;
}

void hkXmlDocument::skipSpace()
{
    while (!atEnd() &&
           (m_text[m_pos] == ' ' || m_text[m_pos] == '\t' || m_text[m_pos] == '\r' || m_text[m_pos] == '\n'))
        m_line += m_text[m_pos++] == '\n';
}

bool hkXmlDocument::skipPast(char const* end)
{
    while (!atEnd() && !startsWith(end))
        m_line += m_text[m_pos++] == '\n';
    if (atEnd())
        return fail("the file ends inside a comment or declaration");
    m_pos += std::strlen(end);
    return true;
}

// Stops at the first thing that is not space, comment or declaration, or at the end of the text;
// false only when a comment or declaration is not closed.
bool hkXmlDocument::skipMisc()
{
    for (;;)
    {
        skipSpace();
        if (startsWith("<!--"))
        {
            if (!skipPast("-->"))
                return false;
        }
        else if (startsWith("<?"))
        {
            if (!skipPast("?>"))
                return false;
        }
        else
            return true;
    }
}

bool hkXmlDocument::name(std::string& out)
{
    std::size_t const start = m_pos;
    while (!atEnd())
    {
        char const c = m_text[m_pos];
        bool const letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':';
        bool const later = (c >= '0' && c <= '9') || c == '-' || c == '.';
        // Digits, '-' and '.' count only after the first character: "a-1" is a name, "1a" is
        // refused.
        if (!letter && !(later && m_pos > start))
            break;
        ++m_pos;
    }
    if (m_pos == start)
        return fail("a name was expected");
    out.assign(m_text + start, m_pos - start);
    return true;
}

bool hkXmlDocument::attributeValue(std::string& out)
{
    if (atEnd() || (m_text[m_pos] != '"' && m_text[m_pos] != '\''))
        return fail("an attribute value was expected in quotes");
    // The opening quote is kept because only the same kind ends the value; the other kind is
    // ordinary text inside it.
    char const quote = m_text[m_pos++];
    static constexpr struct
    {
        char const* entity;
        char text;
    } kEntities[] = {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
    out.clear();
    while (!atEnd() && m_text[m_pos] != quote)
    {
        char const c = m_text[m_pos];
        if (c == '<')
            return fail("a '<' inside an attribute value");
        if (c != '&')
        {
            m_line += c == '\n';
            out += c;
            ++m_pos;
            continue;
        }
        bool known = false;
        // "&lt;b" appends '<' and moves four bytes on, to the b. Numeric references such as
        // "&#65;" match no entry and are refused.
        for (auto const& entry : kEntities)
            if (startsWith(entry.entity))
            {
                out += entry.text;
                m_pos += std::strlen(entry.entity);
                known = true;
                break;
            }
        if (!known)
            return fail("an unknown entity in an attribute value");
    }
    if (atEnd())
        return fail("the file ends inside an attribute value");
    ++m_pos;
    return true;
}

bool hkXmlDocument::element(int depth, int& index)
{
    // The root has depth 0, so depths 0 to 31 pass. This check bounds the recursion between
    // element and content.
    if (depth >= kMaxDepth)
        return fail("elements nested too deeply");
    if (!startsWith("<"))
        return fail("an element was expected");
    ++m_pos;
    // Callers get an index, not a reference, since parsing nested elements grows the vector and
    // may move its storage.
    index = static_cast<int>(m_elements.size());
    m_elements.emplace_back();
    m_elements.back().m_line = m_line;
    std::string elementName;
    if (!name(elementName))
        return false;
    m_elements[index].m_name = elementName;
    for (;;)
    {
        skipSpace();
        if (startsWith("/>"))
        {
            m_pos += 2;
            return true;
        }
        if (startsWith(">"))
        {
            ++m_pos;
            return content(depth, index);
        }
        Attribute attribute;
        if (!name(attribute.m_name))
            return false;
        skipSpace();
        if (!startsWith("="))
            return fail("an attribute without '='");
        ++m_pos;
        skipSpace();
        if (!attributeValue(attribute.m_value))
            return false;
        // Checked before the push, so findAttribute never has two values to choose from.
        if (findAttribute(m_elements[index], attribute.m_name.c_str()))
            return fail("an attribute given twice");
        m_elements[index].m_attributes.push_back(std::move(attribute));
    }
}

bool hkXmlDocument::content(int depth, int index)
{
    for (;;)
    {
        if (!skipMisc())
            return false;
        if (atEnd())
            return fail("the file ends inside an element");
        if (startsWith("</"))
        {
            m_pos += 2;
            std::string closing;
            if (!name(closing))
                return false;
            skipSpace();
            if (closing != m_elements[index].m_name || !startsWith(">"))
                return fail("a closing tag that does not match its element");
            ++m_pos;
            return true;
        }
        // White space and comments are already skipped, so anything but a tag here is text.
        if (!startsWith("<"))
            return fail("text inside an element");
        int child = 0;
        if (!element(depth + 1, child))
            return false;
        // Linked once the child's whole subtree is read. For <a><b/><c/></a>, a is element 0 and
        // its children are 1 and 2.
        m_elements[index].m_children.push_back(child);
    }
}

#pragma once
#include <cstddef>
#include <string>
#include <vector>

// A small XML reader for the kit's own text files: elements and attributes (text between elements
// is allowed only as white space), comments, the XML declaration and the five named entities. It
// reads untrusted text: every fault ends the parse with a message naming its line.
class hkXmlDocument
{
public:
    // Nesting deeper than this is refused, so walks that recurse stay shallow.
    static constexpr int kMaxDepth = 32;

    struct Attribute
    {
        std::string m_name;
        std::string m_value;
    };
    struct Element
    {
        std::string m_name;
        std::vector<Attribute> m_attributes;
        std::vector<int> m_children;
        int m_line = 0;
    };

    // The whole text as one document with one root element; false after a fault (see getError).
    bool parse(char const* text, std::size_t size);
    Element const& getRoot() const { return m_elements.front(); }
    Element const& getElement(int index) const { return m_elements[static_cast<std::size_t>(index)]; }
    std::string const& getError() const { return m_error; }

    // The value of the attribute, or null when the element has none of that name.
    static char const* findAttribute(Element const& element, char const* name);

private:
    bool fail(char const* what);
    bool atEnd() const { return m_pos >= m_size; }
    bool startsWith(char const* text) const;
    void skipSpace();
    bool skipPast(char const* end);
    bool skipMisc();
    bool name(std::string& out);
    bool attributeValue(std::string& out);
    bool element(int depth, int& index);
    bool content(int depth, int index);

    char const* m_text = nullptr;
    std::size_t m_size = 0;
    std::size_t m_pos = 0;
    int m_line = 1;
    std::vector<Element> m_elements;
    std::string m_error;
};

#pragma once
#include "core/memory/ZKAllocator.h"
#include "core/string/ZKStringToken.h"
#include "core/xml/IZKUXMLAllocator.h"

#include <vector>

class IZKUSynchronousFile;
class ZKUnicodeString;
class ZKUXMLAttribute;
class ZKUXMLAttributeIndex;

// A node of an XML tree. It owns its attributes and its children (a singly linked list in
// document order, with its last node at hand so that appending takes one step). The name means the tag of an element, the text of a text node, the markup of
// an unknown node, the path of a loaded document; other kinds leave it empty.
//
// Attributes stay in the order added: the first four inline, the rest in an overflow vector. A
// node with more than kIndexedAttributes finds them by name through an index; an attribute a node
// holds keeps its name.
// Typed getters take an attribute whose value is empty as missing and return the default;
// numbers are read and written in the C locale, and text that is not a number reads as 0.
class ZKUXMLNode
{
public:
    enum NodeType
    {
        DOCUMENT = 0,
        ELEMENT = 1,
        COMMENT = 2,
        TEXT = 3,
        DECLARATION = 4,
        BINARY_DATA = 5,
        UNKNOWN = 6,
    };

    static constexpr unsigned int kNumInlineAttributes = 4;
    static constexpr unsigned int kIndexedAttributes = 16;

    virtual ~ZKUXMLNode();
    ZKUXMLNode(ZKUXMLNode const&) = delete;
    ZKUXMLNode& operator=(ZKUXMLNode const&) = delete;

    // A new node of the same kind with the same name, attributes and copies of the children;
    // null when no memory could be had.
    virtual ZKUXMLNode* copy() const = 0;
    // Parses this node from text; the position after it, or null when the text is malformed (what
    // was read stays in the tree).
    virtual char const* read(char const* text) = 0;
    virtual void write(IZKUSynchronousFile& file, int indentLevel) const = 0;
    // The same text as write, except that an element with children opens with ">" instead of
    // " >" and binary data writes nothing.
    virtual void writeToString(ZKString& out, int indentLevel) const = 0;
    virtual ZKUXMLNode* clone() const { return copy(); }

    // Makes the node for the markup at cursor (after white space), to be read from the cursor.
    // Comments and declarations are passed over and give no node. Not at "<": error set, cursor
    // left. A comment or declaration that does not end, or no memory: error set, cursor null.
    static ZKUXMLNode* identify(char const*& cursor, bool& error);

    NodeType getType() const { return mType; }
    ZKStringToken const& getName() const { return mName; }
    void setName(ZKStringToken const& name) { mName = name; }
    ZKUXMLNode* getFirstChild() const { return mpFirstChild; }
    ZKUXMLNode* getNextSibling() const { return mpNextSibling; }
    // The first child whose name is not empty and equals name (case-sensitive); null if none.
    ZKUXMLNode* getNamedChild(ZKStringToken const& name) const;
    // Appends child (taking it over) at the end of the children; null is ignored.
    void addChild(ZKUXMLNode* child);
    void removeChildren();

    unsigned int getNumAttributes() const
    {
        return mNumInlineAttributes + static_cast<unsigned int>(mOverflowAttributes.size());
    }
    // Inline attributes first, then the overflow ones; null past the last.
    ZKUXMLAttribute const* getAttribute(unsigned int index) const;
    ZKUXMLAttribute* getNamedAttribute(ZKStringToken const& name);
    ZKUXMLAttribute const* getNamedAttribute(ZKStringToken const& name) const;
    // The attribute of that name, appended with an empty value when missing; null when no memory.
    ZKUXMLAttribute* addNamedAttribute(ZKStringToken const& name);
    // Takes attribute over (null is ignored). Unless duplicates are allowed, an attribute of the
    // same name takes its value, keeping its place, and the new one is destroyed.
    void addAttribute(ZKUXMLAttribute* attribute, bool allowDuplicates)
    {
        // The reader's usual case stays inline: no search, and a free inline place.
        if (allowDuplicates && attribute != nullptr && mNumInlineAttributes < kNumInlineAttributes)
        {
            mInlineAttributes[mNumInlineAttributes++] = attribute;
            return;
        }
        addAttributeElsewhere(attribute, allowDuplicates);
    }
    void removeAttributes();

    // Each sets the value of the attribute of that name, adding it when missing.
    void setAttribute(ZKStringToken const& name, char const* text);
    void setAttributeString(ZKStringToken const& name, ZKString const& text);
    void setAttributeStringToken(ZKStringToken const& name, ZKStringToken const& value);
    void setAttributeInt(ZKStringToken const& name, int value);
    void setAttributeUInt(ZKStringToken const& name, unsigned int value);
    void setAttributeFloat(ZKStringToken const& name, float value);
    void setAttributeBoolean(ZKStringToken const& name, bool value);
    // See ZKUXMLAttribute::setFloatVector; a count of 0 or less keeps the attribute, empty.
    void setAttributeFloatVector(ZKStringToken const& name, float const* values, int count);
    void setAttributeFloatSTLVector(ZKStringToken const& name, std::vector<float> const& values);
    void setAttributeIntSTLVector(ZKStringToken const& name, std::vector<int> const& values);

    char const* getAttr(ZKStringToken const& name, char const* defaultValue) const;
    // The leading whole number of the text (atoi), clamped to the range of int.
    int getAttrInt(ZKStringToken const& name, int defaultValue) const;
    // The text read as a number: 0 below 0, the largest unsigned int above it.
    unsigned int getAttrUInt(ZKStringToken const& name, unsigned int defaultValue) const;
    float getAttrFloat(ZKStringToken const& name, float defaultValue) const;
    ZKString const& getAttrString(ZKStringToken const& name, ZKString const& defaultValue) const;
    // out becomes the text converted from UTF-8, or a copy of the default.
    void getAttrUnicodeString(ZKUnicodeString& out, ZKStringToken const& name,
                              ZKUnicodeString const& defaultValue) const;
    ZKStringToken const& getAttrStringToken(ZKStringToken const& name,
                                            ZKStringToken const& defaultValue) const;
    // True exactly for "true" and "1".
    bool getAttrBoolean(ZKStringToken const& name, bool defaultValue) const;
    // See ZKUXMLAttribute::getFloatVector. No attribute of that name: count 0 and out untouched
    // (an empty one reads as one 0).
    void getAttrFloatVector(ZKStringToken const& name, float* out, int& count, int max) const;
    // See ZKUXMLAttribute::getFloatSTLVector. No attribute of that name: out is left as it was.
    void getAttrFloatSTLVector(ZKStringToken const& name, std::vector<float>& out) const;
    void getAttrIntSTLVector(ZKStringToken const& name, std::vector<int>& out) const;

    // target takes this name and this node's attribute values (a later duplicate overwriting an
    // earlier one), and clones of the children are appended to its children.
    void makeDeepCopy(ZKUXMLNode* target) const;

protected:
    explicit ZKUXMLNode(NodeType type) : mType(type) {}
    ZKUXMLNode(NodeType type, ZKStringToken const& name) : mName(name), mType(type) {}

    // Readers parse straight into it.
    ZKStringToken mName;

private:
    using AttributeVector = std::vector<ZKUXMLAttribute*, ZKAllocator<ZKUXMLAttribute*, kAllocBucketXML>>;

    // addAttribute where a search or the overflow is needed.
    void addAttributeElsewhere(ZKUXMLAttribute* attribute, bool allowDuplicates);
    // Kept out of line, off the path of the first four attributes.
    [[gnu::noinline]] void addOverflowAttribute(ZKUXMLAttribute* attribute);
    // Indexes attribute, making the index of every attribute when there are enough.
    void indexAttribute(ZKUXMLAttribute* attribute);
    // The attribute of that name when it is there and not empty, else null.
    ZKUXMLAttribute const* findPresent(ZKStringToken const& name) const;
    // The first inline attribute of that name; all of them while fewer than four are inline.
    ZKUXMLAttribute* findInline(ZKStringToken const& name) const;

    NodeType mType;
    ZKUXMLNode* mpNextSibling = nullptr;
    ZKUXMLNode* mpFirstChild = nullptr;
    ZKUXMLNode* mpLastChild = nullptr;
    unsigned int mNumInlineAttributes = 0;
    ZKUXMLAttribute* mInlineAttributes[kNumInlineAttributes] = {};
    AttributeVector mOverflowAttributes;
    // Owned; made once the attributes outnumber kIndexedAttributes.
    ZKUXMLAttributeIndex* mpAttributeIndex = nullptr;
};

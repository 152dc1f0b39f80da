/*
 * Keeps the links, attributes and children that all node kinds share, and chooses the node class
 * for a piece of markup. Attributes fill the inline places first, then the overflow vector, and
 * past a threshold an index over all of them takes over the lookup by name. Setters go through
 * addNamedAttribute, which finds or appends; the single-value getters go through findPresent,
 * which treats an empty value as missing. Those two and the array getters rest on
 * getNamedAttribute, so the inline places, the overflow and the index must agree after every
 * change.
 */
#include "core/xml/ZKUXMLNode.h"

#include "core/string/ZKUnicodeString.h"
#include "core/xml/ZKUXMLAttribute.h"
#include "core/xml/ZKUXMLAttributeIndex.h"
#include "core/xml/ZKUXMLBinaryData.h"
#include "core/xml/ZKUXMLComment.h"
#include "core/xml/ZKUXMLDeclaration.h"
#include "core/xml/ZKUXMLElement.h"
#include "core/xml/ZKUXMLUnknown.h"
#include "core/xml/ZKUXMLUtil.h"

namespace
{
// A node just made for the markup at cursor; without memory the parse fails there.
ZKUXMLNode* made(ZKUXMLNode* node, char const*& cursor, bool& error)
{
    if (node == nullptr)
    {
        // The position is passed to fail before cursor is cleared, as it is lost afterwards.
        ZKUXMLUtil::fail(cursor);
        cursor = nullptr;
        error = true;
    }
    return node;
}
} // namespace

// Deleting a child runs this destructor for it in turn, so the stack used grows with the depth of
// the tree.
ZKUXMLNode::~ZKUXMLNode()
{
    removeAttributes();
    removeChildren();
}

// The caller must set error to false beforehand: the element and unknown branches write it just on
// failure. The tests go from specific to general, so markup such as "<!DOCTYPE" passes the
// comment, CDATA and declaration tests and ends up as an unknown node.
ZKUXMLNode* ZKUXMLNode::identify(char const*& cursor, bool& error)
{
    char const* const p = ZKUXMLUtil::skipWhiteSpace(cursor);
    if (p == nullptr || *p != '<')
    {
        error = true;
        return nullptr;
    }
    cursor = p;
    if (ZKUXMLUtil::isNameStart(p[1]))
    {
        return made(new (kAllocBucketXML) ZKUXMLElement(), cursor, error);
    }
    if (p[1] == '!' && ZKUXMLUtil::stringEqual(p + 2, "--", false))
    {
        cursor = ZKUXMLComment::skip(p);
        error = cursor == nullptr;
        if (error)
        {
            ZKUXMLUtil::fail(p);
        }
        return nullptr;
    }
    if (p[1] == '!' && ZKUXMLUtil::stringEqual(p + 2, "[CDATA[", false))
    {
        error = false;
        return made(new (kAllocBucketXML) ZKUXMLBinaryData(), cursor, error);
    }
    if (ZKUXMLUtil::stringEqual(p, "<?xml", true))
    {
        // The declaration is read to find its end and then dropped, so it never enters the tree.
        ZKUXMLDeclaration declaration;
        cursor = declaration.read(p);
        error = cursor == nullptr;
        return nullptr;
    }
    return made(new (kAllocBucketXML) ZKUXMLUnknown(), cursor, error);
}

ZKUXMLNode* ZKUXMLNode::getNamedChild(ZKStringToken const& name) const
{
    for (ZKUXMLNode* child = mpFirstChild; child != nullptr; child = child->mpNextSibling)
    {
        // The empty-name test means that looking up an empty name finds nothing, instead of the
        // first nameless child. Grandchildren are not searched.
        if (!child->mName.empty() && child->mName == name)
        {
            return child;
        }
    }
    return nullptr;
}

// The child must not be in another node's list: its sibling link is cleared here, which would cut
// that list, and both parents would delete it.
void ZKUXMLNode::addChild(ZKUXMLNode* child)
{
    if (child != nullptr)
    {
        child->mpNextSibling = nullptr;
        (mpLastChild != nullptr ? mpLastChild->mpNextSibling : mpFirstChild) = child;
        mpLastChild = child;
    }
}

void ZKUXMLNode::removeChildren()
{
    while (mpFirstChild != nullptr)
    {
        ZKUXMLNode* const child = mpFirstChild;
        // The link is taken before the delete, since it lies inside the node being destroyed.
        mpFirstChild = child->mpNextSibling;
        delete child;
    }
    // Without this, the next addChild would link through a destroyed node instead of starting a
    // new list.
    mpLastChild = nullptr;
}

ZKUXMLAttribute const* ZKUXMLNode::getAttribute(unsigned int index) const
{
    if (index < mNumInlineAttributes)
    {
        return mInlineAttributes[index];
    }
    // With six attributes, index 5 becomes 1 and gives the second overflow entry; index 6 becomes
    // 2, the overflow size, and gives null.
    index -= mNumInlineAttributes;
    return index < mOverflowAttributes.size() ? mOverflowAttributes[index] : nullptr;
}

ZKUXMLAttribute* ZKUXMLNode::getNamedAttribute(ZKStringToken const& name)
{
    return const_cast<ZKUXMLAttribute*>(static_cast<ZKUXMLNode const*>(this)->getNamedAttribute(name));
}

ZKUXMLAttribute const* ZKUXMLNode::getNamedAttribute(ZKStringToken const& name) const
{
    // The index holds every attribute of the node once it exists, so its answer is final, null
    // included. Without it, the inline places and then the overflow are walked, and the first
    // match in the order added wins.
    if (mpAttributeIndex != nullptr)
    {
        return mpAttributeIndex->find(name);
    }
    if (ZKUXMLAttribute const* const attribute = findInline(name))
    {
        return attribute;
    }
    for (ZKUXMLAttribute const* attribute : mOverflowAttributes)
    {
        if (attribute->getName() == name)
        {
            return attribute;
        }
    }
    return nullptr;
}

ZKUXMLAttribute* ZKUXMLNode::addNamedAttribute(ZKStringToken const& name)
{
    ZKUXMLAttribute* attribute = getNamedAttribute(name);
    if (attribute == nullptr)
    {
        attribute = new (kAllocBucketXML) ZKUXMLAttribute(name);
        // The search has just failed, so duplicates are allowed to avoid a second one. After a
        // failed allocation addAttribute ignores the null, and null is returned.
        addAttribute(attribute, true);
    }
    return attribute;
}

void ZKUXMLNode::addAttributeElsewhere(ZKUXMLAttribute* attribute, bool allowDuplicates)
{
    if (attribute == nullptr)
    {
        return;
    }
    // While an inline place is free the overflow is empty, so the inline search covers every
    // attribute. Once the four are taken, the full lookup is needed.
    ZKUXMLAttribute* const existing = allowDuplicates ? nullptr
                                      : mNumInlineAttributes < kNumInlineAttributes
                                          ? findInline(attribute->getName())
                                          : getNamedAttribute(attribute->getName());
    if (existing != nullptr)
    {
        existing->setValue(attribute->getValue());
        // The caller's pointer is dead after this; the value lives on in the existing attribute.
        delete attribute;
        return;
    }
    if (mNumInlineAttributes < kNumInlineAttributes)
    {
        mInlineAttributes[mNumInlineAttributes++] = attribute;
        return;
    }
    addOverflowAttribute(attribute);
}

ZKUXMLAttribute* ZKUXMLNode::findInline(ZKStringToken const& name) const
{
    for (unsigned int i = 0; i < mNumInlineAttributes; ++i)
    {
        if (mInlineAttributes[i]->getName() == name)
        {
            return mInlineAttributes[i];
        }
    }
    return nullptr;
}

void ZKUXMLNode::addOverflowAttribute(ZKUXMLAttribute* attribute)
{
    if (mOverflowAttributes.capacity() == 0)
    {
        mOverflowAttributes.reserve(kNumInlineAttributes);
    }
    // Stored before indexing, because indexAttribute counts the attributes and, when it builds the
    // index, collects them from the node.
    mOverflowAttributes.push_back(attribute);
    indexAttribute(attribute);
}

void ZKUXMLNode::indexAttribute(ZKUXMLAttribute* attribute)
{
    if (mpAttributeIndex != nullptr)
    {
        mpAttributeIndex->add(attribute);
        return;
    }
    // With a threshold of 16, the 17th attribute builds the index: 4 inline and 13 overflow
    // entries are added, the new one among them. Later attributes take the branch above, one add
    // each.
    if (getNumAttributes() <= kIndexedAttributes)
    {
        return;
    }
    mpAttributeIndex = new (kAllocBucketXML) ZKUXMLAttributeIndex();
    // If the index could not be allocated, the loop does not run and lookups keep walking the
    // attributes; the next overflow attribute tries again.
    for (unsigned int i = 0; mpAttributeIndex != nullptr && i < getNumAttributes(); ++i)
    {
        mpAttributeIndex->add(const_cast<ZKUXMLAttribute*>(getAttribute(i)));
    }
}

// Leaves the node ready for reuse: the count returns to 0, so new attributes fill the inline
// places again. The index goes too, or lookups would still reach destroyed attributes.
void ZKUXMLNode::removeAttributes()
{
    for (unsigned int i = 0; i < mNumInlineAttributes; ++i)
    {
        delete mInlineAttributes[i];
        mInlineAttributes[i] = nullptr;
    }
    mNumInlineAttributes = 0;
    for (ZKUXMLAttribute* attribute : mOverflowAttributes)
    {
        delete attribute;
    }
    mOverflowAttributes.clear();
    delete mpAttributeIndex;
    mpAttributeIndex = nullptr;
}

void ZKUXMLNode::setAttribute(ZKStringToken const& name, char const* text)
{
    setAttributeStringToken(name, ZKStringToken(text));
}

void ZKUXMLNode::setAttributeString(ZKStringToken const& name, ZKString const& text)
{
    setAttributeStringToken(name, ZKStringToken(text));
}

// The text and number setters all end here. When no memory can be had for a missing attribute,
// nothing is set and the caller is not told.
void ZKUXMLNode::setAttributeStringToken(ZKStringToken const& name, ZKStringToken const& value)
{
    if (ZKUXMLAttribute* const attribute = addNamedAttribute(name))
    {
        attribute->setValue(value);
    }
}

void ZKUXMLNode::setAttributeInt(ZKStringToken const& name, int value)
{
    ZKStringToken text;
    text.setInt(value);
    setAttributeStringToken(name, text);
}

void ZKUXMLNode::setAttributeUInt(ZKStringToken const& name, unsigned int value)
{
    ZKStringToken text;
    text.setUInt(value);
    setAttributeStringToken(name, text);
}

void ZKUXMLNode::setAttributeFloat(ZKStringToken const& name, float value)
{
    ZKStringToken text;
    text.setFloat(value);
    setAttributeStringToken(name, text);
}

void ZKUXMLNode::setAttributeBoolean(ZKStringToken const& name, bool value)
{
    ZKStringToken text;
    text.setBoolean(value);
    setAttributeStringToken(name, text);
}

// The array setters let the attribute format the values itself, so they need the attribute first
// and not a finished token.
void ZKUXMLNode::setAttributeFloatVector(ZKStringToken const& name, float const* values, int count)
{
    if (ZKUXMLAttribute* const attribute = addNamedAttribute(name))
    {
        attribute->setFloatVector(values, count);
    }
}

void ZKUXMLNode::setAttributeFloatSTLVector(ZKStringToken const& name, std::vector<float> const& values)
{
    if (ZKUXMLAttribute* const attribute = addNamedAttribute(name))
    {
        attribute->setFloatSTLVector(values);
    }
}

void ZKUXMLNode::setAttributeIntSTLVector(ZKStringToken const& name, std::vector<int> const& values)
{
    if (ZKUXMLAttribute* const attribute = addNamedAttribute(name))
    {
        attribute->setIntSTLVector(values);
    }
}

char const* ZKUXMLNode::getAttr(ZKStringToken const& name, char const* defaultValue) const
{
    ZKUXMLAttribute const* const attribute = findPresent(name);
    return attribute != nullptr ? attribute->getValue().getStr().c_str() : defaultValue;
}

int ZKUXMLNode::getAttrInt(ZKStringToken const& name, int defaultValue) const
{
    ZKUXMLAttribute const* const attribute = findPresent(name);
    return attribute != nullptr ? attribute->getInt() : defaultValue;
}

unsigned int ZKUXMLNode::getAttrUInt(ZKStringToken const& name, unsigned int defaultValue) const
{
    ZKUXMLAttribute const* const attribute = findPresent(name);
    return attribute != nullptr ? attribute->getUInt() : defaultValue;
}

float ZKUXMLNode::getAttrFloat(ZKStringToken const& name, float defaultValue) const
{
    ZKUXMLAttribute const* const attribute = findPresent(name);
    return attribute != nullptr ? attribute->getFloat() : defaultValue;
}

// The default is handed back by reference, so a temporary passed as defaultValue must not be used
// after the calling expression ends.
ZKString const& ZKUXMLNode::getAttrString(ZKStringToken const& name, ZKString const& defaultValue) const
{
    ZKUXMLAttribute const* const attribute = findPresent(name);
    return attribute != nullptr ? attribute->getValue().getStr() : defaultValue;
}

void ZKUXMLNode::getAttrUnicodeString(ZKUnicodeString& out, ZKStringToken const& name,
                                      ZKUnicodeString const& defaultValue) const
{
    if (ZKUXMLAttribute const* const attribute = findPresent(name))
    {
        attribute->getUnicodeString(out);
    }
    else
    {
        out = defaultValue;
    }
}

ZKStringToken const& ZKUXMLNode::getAttrStringToken(ZKStringToken const& name,
                                                    ZKStringToken const& defaultValue) const
{
    ZKUXMLAttribute const* const attribute = findPresent(name);
    return attribute != nullptr ? attribute->getValue() : defaultValue;
}

bool ZKUXMLNode::getAttrBoolean(ZKStringToken const& name, bool defaultValue) const
{
    ZKUXMLAttribute const* const attribute = findPresent(name);
    return attribute != nullptr ? attribute->getBoolean() : defaultValue;
}

// Uses getNamedAttribute, not findPresent: for arrays an attribute with an empty value still
// counts as present.
void ZKUXMLNode::getAttrFloatVector(ZKStringToken const& name, float* out, int& count, int max) const
{
    ZKUXMLAttribute const* const attribute = getNamedAttribute(name);
    count = attribute != nullptr ? attribute->getFloatVector(out, max) : 0;
}

void ZKUXMLNode::getAttrFloatSTLVector(ZKStringToken const& name, std::vector<float>& out) const
{
    if (ZKUXMLAttribute const* const attribute = getNamedAttribute(name))
    {
        attribute->getFloatSTLVector(out);
    }
}

void ZKUXMLNode::getAttrIntSTLVector(ZKStringToken const& name, std::vector<int>& out) const
{
    if (ZKUXMLAttribute const* const attribute = getNamedAttribute(name))
    {
        attribute->getIntSTLVector(out);
    }
}

void ZKUXMLNode::makeDeepCopy(ZKUXMLNode* target) const
{
    target->mName = mName;
    for (unsigned int i = 0; i < getNumAttributes(); ++i)
    {
        ZKUXMLAttribute const* const attribute = getAttribute(i);
        // Setting by name merges duplicates: a node holding x="1" and x="2" gives a copy with the
        // single attribute x="2". Attributes with empty values are copied as well.
        target->setAttributeStringToken(attribute->getName(), attribute->getValue());
    }
    for (ZKUXMLNode const* child = mpFirstChild; child != nullptr; child = child->mpNextSibling)
    {
        // clone is virtual, so each child keeps its own kind. A null clone is ignored by addChild,
        // and the siblings after it are still copied.
        target->addChild(child->clone());
    }
}

// With a default of 5, a missing attribute and one with an empty value both make getAttrInt return
// 5, while "0" is present and returns 0.
ZKUXMLAttribute const* ZKUXMLNode::findPresent(ZKStringToken const& name) const
{
    ZKUXMLAttribute const* const attribute = getNamedAttribute(name);
    return attribute != nullptr && !attribute->empty() ? attribute : nullptr;
}

/*
 * Describes a component's settings as records that point straight at the component's own members,
 * and moves values through those pointers. The setters build a record, saveList and loadList carry
 * lists of records to and from XML child elements, and copy carries values from one list's targets
 * to another's. Saving, loading and copying step through the values with one shared element size,
 * and the text form lives in a matching pair of append and read helpers. A record owns nothing, so
 * the component must outlive it.
 */
#include "render/particle/ZKRParticleParameter.h"

#include "core/math/ZKUVector3.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/string/ZKString.h"
#include "core/xml/ZKUXMLElement.h"
#include "core/xml/ZKUXMLText.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
// Gives the stride that callers multiply by an index to step through mpData. An unknown type gives
// 0, which callers treat as no value to read, write or copy. A new type needs a case here and in
// both text helpers below.
unsigned int particleParameterElementSize(int type)
{
    switch (type)
    {
    case ZKRParticleParameter::kTypeBool:
    case ZKRParticleParameter::kTypeUnsignedChar:
        return 1;
    case ZKRParticleParameter::kTypeShort:
        return 2;
    case ZKRParticleParameter::kTypeInt:
    case ZKRParticleParameter::kTypeUnsignedInt:
    case ZKRParticleParameter::kTypeFloat:
        return 4;
    case ZKRParticleParameter::kTypeString:
        return sizeof(ZKString);
    default:
        return 0;
    }
}

// Adds to out rather than replacing it, so saveToXML can build a whole comma-separated list in one
// string.
void particleParameterAppendValue(std::string& out, int type, void const* value)
{
    // Large enough for the longest float: the biggest negative one printed with %f takes a sign,
    // 39 digits, a point and six decimals, 47 characters in all.
    char text[64] = "";
    switch (type)
    {
    case ZKRParticleParameter::kTypeBool:
        std::snprintf(text, sizeof(text), "%s", *static_cast<bool const*>(value) ? "true" : "false");
        break;
    case ZKRParticleParameter::kTypeUnsignedChar:
        std::snprintf(text, sizeof(text), "%d", *static_cast<unsigned char const*>(value));
        break;
    case ZKRParticleParameter::kTypeShort:
        std::snprintf(text, sizeof(text), "%d", *static_cast<short const*>(value));
        break;
    case ZKRParticleParameter::kTypeInt:
        std::snprintf(text, sizeof(text), "%d", *static_cast<int const*>(value));
        break;
    case ZKRParticleParameter::kTypeUnsignedInt:
        std::snprintf(text, sizeof(text), "%u", *static_cast<unsigned int const*>(value));
        break;
    case ZKRParticleParameter::kTypeFloat:
    {
        float const v = *static_cast<float const*>(value);
        // The range test must come first, because converting a float outside int's range is
        // undefined; NaN fails it too. 3.0 counts as whole and is written as 3, 0.5 becomes
        // 0.500000, and 1e10 is out of range and takes the %f branch.
        bool const whole = v > -2147483648.0f && v < 2147483648.0f && static_cast<float>(static_cast<int>(v)) == v;
        if (whole)
        {
            std::snprintf(text, sizeof(text), "%d", static_cast<int>(v));
        }
        else
        {
            std::snprintf(text, sizeof(text), "%f", static_cast<double>(v));
        }
        break;
    }
    case ZKRParticleParameter::kTypeString:
        // A string bypasses the buffer, which would cut off a long one.
        out += static_cast<ZKString const*>(value)->c_str();
        return;
    default:
        return;
    }
    out += text;
}

// Text that does not begin with a number gives 0 for the numeric types, as strtol, strtoul and
// strtof return zero when they can convert nothing. The narrow integer types keep just the low
// bits of the result, so 300 read as an unsigned char becomes 44.
void particleParameterReadValue(std::string const& field, int type, void* value)
{
    char const* const text = field.c_str();
    switch (type)
    {
    case ZKRParticleParameter::kTypeBool:
    {
        // Saved values are parted by a comma and a blank, so the second field of "true, false"
        // arrives with a leading blank that has to go before the comparison. The number parsers
        // skip such blanks themselves. A word other than true or 1 reads as false.
        std::size_t const first = field.find_first_not_of(" \t\r\n");
        std::string const word = first == std::string::npos ? std::string() : field.substr(first);
        *static_cast<bool*>(value) = word == "true" || word == "1";
        break;
    }
        break;
    case ZKRParticleParameter::kTypeUnsignedChar:
        *static_cast<unsigned char*>(value) = static_cast<unsigned char>(std::strtol(text, nullptr, 10));
        break;
    case ZKRParticleParameter::kTypeShort:
        *static_cast<short*>(value) = static_cast<short>(std::strtol(text, nullptr, 10));
        break;
    case ZKRParticleParameter::kTypeInt:
        *static_cast<int*>(value) = static_cast<int>(std::strtol(text, nullptr, 10));
        break;
    case ZKRParticleParameter::kTypeUnsignedInt:
        *static_cast<unsigned int*>(value) = static_cast<unsigned int>(std::strtoul(text, nullptr, 10));
        break;
    case ZKRParticleParameter::kTypeFloat:
        *static_cast<float*>(value) = std::strtof(text, nullptr);
        break;
    case ZKRParticleParameter::kTypeString:
        *static_cast<ZKString*>(value) = ZKString(text);
        break;
    default:
        break;
    }
}
} // namespace

void ZKRParticleParameter::setValue(char const* label, int id, float& value, unsigned int usage)
{
    setFloats(label, id, &value, 1, usage);
}

// Registers the vector as three floats starting at x, which relies on y and z following x directly
// in memory.
void ZKRParticleParameter::setValue(char const* label, int id, ZKUVector3& value, unsigned int usage)
{
    setFloats(label, id, &value.x, 3, usage);
}

void ZKRParticleParameter::setValue(char const* label, int id, int& value, unsigned int usage)
{
    *this = ZKRParticleParameter{label, id, kTypeInt, 0, 1, &value};
    addUsage(usage);
}

void ZKRParticleParameter::setValue(char const* label, int id, unsigned int& value, unsigned int usage)
{
    *this = ZKRParticleParameter{label, id, kTypeUnsignedInt, 0, 1, &value};
    addUsage(usage);
}

// Assigning a whole new record wipes the usage bits of the previous setting, which lets a caller
// refill one local record for each entry of its list.
void ZKRParticleParameter::setFloats(char const* label, int id, float* values, int count, unsigned int usage)
{
    *this = ZKRParticleParameter{label, id, kTypeFloat, 0, count, values};
    addUsage(usage);
}

void ZKRParticleParameter::setBool(char const* label, int id, bool& value, unsigned int usage)
{
    *this = ZKRParticleParameter{label, id, kTypeBool, 0, 1, &value};
    addUsage(usage);
}

void ZKRParticleParameter::setString(char const* label, int id, ZKString& value, unsigned int usage)
{
    *this = ZKRParticleParameter{label, id, kTypeString, 0, 1, &value};
    addUsage(usage);
}

// Takes a bit number, not a mask: 7 sets 128, and a further call with 3 makes it 136. Numbers from
// 32 up are ignored, since shifting a 32-bit value that far is undefined.
void ZKRParticleParameter::addUsage(unsigned int bit)
{
    if (bit < 32)
    {
        mUsage |= 1u << bit;
    }
}

float* ZKRParticleParameter::getFloat() const
{
    return mType == kTypeFloat && mCount == 1 ? static_cast<float*>(mpData) : nullptr;
}

// Goes by type and count alone, so three floats registered through setFloats are handed out as a
// vector as well.
ZKUVector3* ZKRParticleParameter::getVector() const
{
    return mType == kTypeFloat && mCount == 3 ? static_cast<ZKUVector3*>(mpData) : nullptr;
}

// The values go into a single text child, such as "1, 0.500000, 2" for a vector; a count of 0 or
// less gives no text child. Label, type, usage and count are written as attributes, but
// loadFromXML matches by id and takes type and count from the record.
void ZKRParticleParameter::saveToXML(ZKUXMLNode* parent) const
{
    auto* const element = new (kAllocBucketXML) ZKUXMLElement(ZKStringToken("param"));
    element->setAttribute(ZKStringToken("label"), mLabel);
    element->setAttributeInt(ZKStringToken("id"), mId);
    element->setAttributeInt(ZKStringToken("type"), mType);
    element->setAttributeInt(ZKStringToken("usage"), static_cast<int>(mUsage));
    element->setAttributeInt(ZKStringToken("count"), mCount);
    if (mCount > 0)
    {
        std::string text;
        unsigned int const size = particleParameterElementSize(mType);
        for (int i = 0; i < mCount; ++i)
        {
            if (i > 0)
            {
                text += ", ";
            }
            if (size != 0)
            {
                particleParameterAppendValue(text, mType, static_cast<unsigned char const*>(mpData) + i * size);
            }
        }
        element->addChild(new (kAllocBucketXML) ZKUXMLText(ZKStringToken(text.c_str())));
    }
    parent->addChild(element);
}

// True means the element belongs to this record, and loadList then stops offering it to others.
// The method can be const because it changes the component's memory through mpData, not the
// record.
bool ZKRParticleParameter::loadFromXML(ZKUXMLNode const* node) const
{
    static ZKStringToken const sParam("param");
    static ZKStringToken const sId("id");
    if (node == nullptr || node->getName() != sParam || node->getAttrInt(sId, -1) != mId)
    {
        return false;
    }
    ZKUXMLNode const* const text = node->getFirstChild();
    if (text == nullptr || text->getType() != ZKUXMLNode::TEXT || text->getName().getStr().c_str()[0] == '\0')
    {
        return false;
    }
    unsigned int const size = particleParameterElementSize(mType);
    // A record of unknown type still claims its element, but nothing is stored.
    if (size == 0)
    {
        return true;
    }
    std::string const all(text->getName().getStr().c_str());
    std::size_t start = 0;
    // Takes one field between commas per pass. For three floats and the text "1, 2", the first
    // pass reads "1" and moves start to 2; the second finds no further comma, reads " 2" and
    // stops, so the third float keeps its earlier value. Fields beyond mCount are ignored.
    for (int i = 0; i < mCount && start <= all.size(); ++i)
    {
        std::size_t const comma = all.find(',', start);
        std::string const field = all.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        particleParameterReadValue(field, mType, static_cast<unsigned char*>(mpData) + i * size);
        if (comma == std::string::npos)
        {
            break;
        }
        start = comma + 1;
    }
    return true;
}

// The list comes by value because matched records are erased from it; the caller's list stays
// whole, while the copied records still point at the same component. Elements may come in any
// order, and when ids are unique a repeated element finds no record left and is passed over.
void ZKRParticleParameter::loadList(List list, ZKUXMLNode const* node)
{
    if (node == nullptr)
    {
        return;
    }
    for (ZKUXMLNode const* child = node->getFirstChild(); child != nullptr && !list.empty();
         child = child->getNextSibling())
    {
        for (std::size_t i = 0; i < list.size(); ++i)
        {
            if (list[i].loadFromXML(child))
            {
                list.erase(i);
                break;
            }
        }
    }
}

void ZKRParticleParameter::saveList(List const& list, ZKUXMLNode* node)
{
    for (ZKRParticleParameter const& parameter : list)
    {
        parameter.saveToXML(node);
    }
}

// Type and count are taken from the target record alone, so the source record at the same position
// must point at no fewer values of that type. Surplus records in the longer list are left
// untouched.
bool ZKRParticleParameter::copy(List const& to, List const& from)
{
    for (std::size_t i = 0; i < to.size() && i < from.size(); ++i)
    {
        ZKRParticleParameter const& target = to[i];
        unsigned int const size = particleParameterElementSize(target.mType);
        for (int v = 0; v < target.mCount && size != 0; ++v)
        {
            void* const out = static_cast<unsigned char*>(target.mpData) + v * size;
            void const* const in = static_cast<unsigned char const*>(from[i].mpData) + v * size;
            // Strings are class objects and need their own assignment; the other types are plain
            // values that can be copied as bytes.
            if (target.mType == kTypeString)
            {
                *static_cast<ZKString*>(out) = *static_cast<ZKString const*>(in);
            }
            else
            {
                std::memcpy(out, in, size);
            }
        }
    }
    return true;
}

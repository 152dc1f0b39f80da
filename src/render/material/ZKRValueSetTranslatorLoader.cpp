/*
 * Builds a value-set translator from an XML element. createParamTranslator walks two levels, the
 * sets and their parameters, and parseParam turns each parameter's text into raw bytes in a
 * ParsedValue, which go into a ZKRParamApplier owned by the translator. The derived class decides
 * the kind of translator, and the filled translator is handed to the target last.
 */
#include "render/material/ZKRValueSetTranslatorLoader.h"

#include "core/math/ZKUMatrix.h"
#include "core/math/ZKUVector3.h"
#include "core/math/ZKUVector4.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/string/StringToEnumConverter.h"
#include "core/string/ZKString.h"
#include "core/xml/ZKUXMLNode.h"
#include "render/material/IZKRMaterialTranslator.h"
#include "render/material/ZKRMaterialParamParser.h"
#include "render/material/ZKRParamApplier.h"
#include "render/material/ZKRParamTypeTokens.h"
#include "render/material/ZKRValueSetParamTranslator.h"

#include <cstdint>
#include <cstring>

namespace
{
ZKStringToken const kSetIndexAttrib("val");

// The bytes a parameter of one value type writes, at most a matrix.
struct ParsedValue
{
    // Not initialised: only the first size bytes hold data.
    float floats[16];
    // Stays 0 until a value is stored, which parseParam reads as nothing to apply.
    unsigned int size = 0;
};

// The set index: negative and missing give 0.
unsigned int readSetIndex(ZKUXMLNode const& set)
{
    unsigned int index = 0;
    ZKRMaterialParamParser::parseDword(index, ZKString(set.getAttr(kSetIndexAttrib, "")));
    return index;
}

template <class T> void store(ParsedValue& out, T const& value)
{
    // Keeps the copy inside the 64 bytes of the buffer.
    static_assert(sizeof(T) <= sizeof(out.floats));
    std::memcpy(out.floats, &value, sizeof(T));
    out.size = sizeof(T);
}

void storeMatrix(ParsedValue& out, ZKUMatrix const& m)
{
    for (int row = 0; row < 4; ++row)
    {
        for (int col = 0; col < 4; ++col)
        {
            // Copied element by element in row order, so the bytes do not depend on how ZKUMatrix
            // lays out its members; m(1, 2) lands in floats[6].
            out.floats[row * 4 + col] = m(row, col);
        }
    }
    out.size = sizeof(out.floats);
}
} // namespace

void ZKRValueSetTranslatorLoader::createParamTranslator(ZKUXMLNode const& element,
                                                        IZKRMaterialTranslator& target) const
{
    ZKRValueSetParamTranslator* const translator = createParamTranslatorInstance();
    if (translator == nullptr)
    {
        return;
    }
    for (ZKUXMLNode const* set = element.getFirstChild(); set != nullptr; set = set->getNextSibling())
    {
        // Nodes that are not elements, such as text between the tags, are no sets.
        if (set->getType() != ZKUXMLNode::ELEMENT)
        {
            continue;
        }
        // Sets that give the same index are merged, because their appliers are appended under one
        // key.
        unsigned int const index = readSetIndex(*set);
        for (ZKUXMLNode const* param = set->getFirstChild(); param != nullptr;
             param = param->getNextSibling())
        {
            if (param->getType() == ZKUXMLNode::ELEMENT)
            {
                parseParam(*translator, *param, index);
            }
        }
    }
    target.addParamTranslator(readSemantic(element, kMetaSemanticAttrib), translator);
}

void ZKRValueSetTranslatorLoader::parseParam(ZKRValueSetParamTranslator& translator,
                                             ZKUXMLNode const& element, unsigned int setIndex) const
{
    using T = ZKRParamTypeTokens;
    RALEffectSemantic const name(element.getAttr(T::kStrParamName, ""));
    ZKStringToken const type(element.getAttr(T::kStrParamType, ""));
    // Only the first child counts: if anything but text comes first, the parameter is left out.
    ZKUXMLNode const* const textNode = element.getFirstChild();
    if (!name.isValid() || type.empty() || textNode == nullptr || textNode->getType() != ZKUXMLNode::TEXT ||
        textNode->getName().empty())
    {
        return;
    }
    ZKString const& text = textNode->getName().getStr();
    ParsedValue value;
    if (type == T::kStrParamTypeVector3)
    {
        ZKUVector3 v;
        if (ZKRMaterialParamParser::parseVector3(v, text))
        {
            // A plain array fixes the order and size of the bytes at x, y, z and 12, whatever else
            // ZKUVector3 may hold.
            float const xyz[3] = {v.x, v.y, v.z};
            store(value, xyz);
        }
    }
    else if (type == T::kStrParamTypeVector4)
    {
        ZKUVector4 v;
        if (ZKRMaterialParamParser::parseVector4(v, text))
        {
            float const xyzw[4] = {v.x, v.y, v.z, v.w};
            store(value, xyzw);
        }
    }
    else if (type == T::kStrParamTypeFloat)
    {
        float f = 0.0f;
        // No parse result is tested here, nor for bool and dword below, so these types produce a
        // value whatever the text holds.
        ZKRMaterialParamParser::parseFloat(f, text);
        store(value, f);
    }
    else if (type == T::kStrParamTypeBool)
    {
        bool b = false;
        ZKRMaterialParamParser::parseBool(b, text);
        // A bool takes a single byte, unlike the four bytes of a dword or an enum.
        store(value, static_cast<unsigned char>(b ? 1 : 0));
    }
    else if (type == T::kStrParamTypeMatrix)
    {
        ZKUMatrix m;
        if (ZKRMaterialParamParser::parseMatrix(m, text))
        {
            storeMatrix(value, m);
        }
    }
    else if (type == T::kStrParamTypeDword)
    {
        unsigned int d = 0;
        ZKRMaterialParamParser::parseDword(d, text);
        store(value, static_cast<std::uint32_t>(d));
    }
    else if (type == T::kStrParamTypeEnum)
    {
        // The converter gets the node's resource name itself, not the string used by the other
        // types, and the result is stored with the width of a dword.
        store(value, static_cast<std::uint32_t>(mConverter.convertStringToEnum(textNode->getName())));
    }
    // The size is still 0 for an unknown type and for a vector or matrix that did not parse.
    if (value.size != 0)
    {
        translator.addParamApplier(setIndex, new (ZKRParamApplier::kAllocBucket)
                                                 ZKRParamApplier(value.floats, value.size, name));
    }
}

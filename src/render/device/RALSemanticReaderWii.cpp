/*
 * Turns an effect file's list of typed parameters into a packed value block and an ordered list of
 * interpreters that carry those values into pipeline state. The constructor fills a name table and
 * sorts it once, because lookups are binary searches. Reading the semantics element then sizes the
 * effect's two blocks, matches children to table entries, orders them, gives each typed one a slot
 * with its default, and queues the interpreters. Raw copies go first, merged where neighbours
 * touch, the others after them. Interpreters point into the current block, so it must not move
 * afterwards.
 */
#include "render/device/RALSemanticReaderWii.h"

#include "core/string/StringToEnumConverter.h"
#include "core/string/ZKString.h"
#include "core/xml/ZKUXMLNode.h"
#include "render/device/RALEffectParamInfoWii.h"
#include "render/device/RALEffectWii.h"
#include "render/device/SemanticInterpreterAlphaFunc.h"
#include "render/device/SemanticInterpreterAlphaRef.h"
#include "render/device/SemanticInterpreterAlphaTest.h"
#include "render/device/SemanticInterpreterAmbientMaterialSource.h"
#include "render/device/SemanticInterpreterBlendMode.h"
#include "render/device/SemanticInterpreterColor.h"
#include "render/device/SemanticInterpreterCullMode.h"
#include "render/device/SemanticInterpreterDiffuseMaterialSource.h"
#include "render/device/SemanticInterpreterDstBlend.h"
#include "render/device/SemanticInterpreterGeneric.h"
#include "render/device/SemanticInterpreterNull.h"
#include "render/device/SemanticInterpreterSelect.h"
#include "render/device/SemanticInterpreterSrcBlend.h"

#include "console/OS.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

namespace
{
struct TypeSize
{
    char const* name;
    unsigned long size;
};

// Packed sizes in bytes: VECTOR4 and COLOR are 4 floats, FLOAT2X3 is 6 and FLOAT3X4 is 12. FLOAT16
// is 16 floats, hence 64, not a half-precision number. A type added here also needs a branch in
// readDefaultValueIntoBuffer, or its default slot stays unwritten.
TypeSize const kTypeSizes[] = {
    {"BOOL", 4},     {"BYTE", 1},     {"FLOAT", 4},  {"INT", 4},       {"DWORD", 4},     {"ENUM", 4},
    {"VECTOR4", 16}, {"FLOAT16", 64}, {"COLOR", 16}, {"FLOAT2X3", 24}, {"FLOAT3X4", 48},
};

ZKStringToken const& semanticKey()
{
    static ZKStringToken const key("semantic");
    return key;
}

ZKStringToken const& typeKey()
{
    static ZKStringToken const key("type");
    return key;
}

ZKStringToken const& defaultKey()
{
    static ZKStringToken const key("default");
    return key;
}

bool isElement(ZKUXMLNode const* node)
{
    return node->getType() == ZKUXMLNode::ELEMENT;
}

// The attribute's text upper-cased; empty when missing.
ZKString upperAttr(ZKUXMLNode const* node, ZKStringToken const& name)
{
    ZKString text(node->getAttr(name, ""));
    text.toUpper();
    return text;
}

// Up to count floats of the attribute over the values already in out: present, it sets all count.
void readFloats(ZKUXMLNode const* node, ZKStringToken const& name, float* out, int count)
{
    int read = 0;
    node->getAttrFloatVector(name, out, read, count);
}

void store(unsigned char* out, void const* value, std::size_t size)
{
    // Slots are packed without padding: after a BYTE at offset 0 a FLOAT starts at offset 1, where
    // a plain float store would be misaligned.
    std::memcpy(out, value, size);
}

// Lower priority first; raw before named at equal priority; then by field position or creation.
template <class Item> bool runsBefore(Item const& a, Item const& b)
{
    // A raw field and a named entry that both have priority 0 run raw first, and both come before
    // ALPHABLENDENABLE, which has 1.
    float const pa = a.interpreter->getPriority();
    float const pb = b.interpreter->getPriority();
    if (pa != pb)
    {
        return pa < pb;
    }
    bool const ra = a.interpreter->isGeneric();
    bool const rb = b.interpreter->isGeneric();
    if (ra != rb)
    {
        return ra;
    }
    // Only entries of the same kind get here, so byte offsets of raw fields are not compared with
    // creation numbers of named ones.
    return a.order < b.order;
}
} // namespace

// Named semantics are registered before the raw ones, so their creation numbers start at 0. The
// priorities put the blend switch (1) before its factors (2), and the alpha test (3) before its
// function (4) and reference (5).
RALSemanticReaderWii::RALSemanticReaderWii(StringToEnumConverter const& converter, RALEffectWii& effect)
    : mConverter(converter), mEffect(effect), mBlock(effect.getGraphicsParameters())
{
    // 14 named entries, 208 single fields, 21 for each of 4 indirect stages and 25 for each of 16
    // TEV stages: 14 + 208 + 84 + 400 = 706. It is only a capacity; a larger table would still
    // grow.
    mTable.reserve(kNumSemantics);
    registerNamed("ALPHABLENDENABLE", std::make_unique<SemanticInterpreterBlendMode>(converter), 1);
    registerNamed("DESTBLEND", std::make_unique<SemanticInterpreterDstBlend>(converter), 2);
    registerNamed("SRCBLEND", std::make_unique<SemanticInterpreterSrcBlend>(converter), 2);
    registerNamed("SORTPRIORITY", std::make_unique<SemanticInterpreterNull>(converter), 0);
    registerNamed("SHADOWCASTER", std::make_unique<SemanticInterpreterNull>(converter), 0);
    auto alphaTest = std::make_unique<SemanticInterpreterAlphaTest>(converter);
    // Taken before the pointer is moved away. The object itself stays where it is on the heap, so
    // ALPHAFUNC's interpreter can refer to it as long as the effect keeps it.
    SemanticInterpreterAlphaTest const& test = *alphaTest;
    registerNamed("ALPHATESTENABLE", std::move(alphaTest), 3);
    registerNamed("ALPHAFUNC", std::make_unique<SemanticInterpreterAlphaFunc>(converter, test), 4);
    registerNamed("ALPHAREF", std::make_unique<SemanticInterpreterAlphaRef>(converter), 5);
    registerNamed("CULLMODE", std::make_unique<SemanticInterpreterCullMode>(converter), 6);
    registerNamed("MATERIALAMBIENT",
                  std::make_unique<SemanticInterpreterColor>(converter, mBlock.ambientColor), 0);
    registerNamed("MATERIALDIFFUSE",
                  std::make_unique<SemanticInterpreterColor>(converter, mBlock.diffuseColor), 0);
    registerNamed("MATERIALSPECULAR",
                  std::make_unique<SemanticInterpreterColor>(converter, mBlock.specularColor), 0);
    registerNamed("DIFFUSEMATERIALSOURCE",
                  std::make_unique<SemanticInterpreterDiffuseMaterialSource>(converter), 0);
    registerNamed("AMBIENTMATERIALSOURCE",
                  std::make_unique<SemanticInterpreterAmbientMaterialSource>(converter), 0);
    initSemanticMap(mBlock);
    // Must follow the last registration: find and findDeclared search with the same less-than and
    // would miss entries in an unsorted table.
    std::sort(mTable.begin(), mTable.end(), [](auto const& a, auto const& b) { return a.first < b.first; });
}

void RALSemanticReaderWii::registerNamed(char const* name, std::unique_ptr<ISemanticInterpreter> interpreter,
                                         float priority)
{
    interpreter->setPriority(priority);
    auto const order = static_cast<unsigned int>(mTable.size());
    mTable.emplace_back(ZKStringToken(name),
                        Entry{mEffect.addInterpreter(std::move(interpreter), false), order});
}

// The offset is measured from mBlock, so the field must lie inside that block. It becomes the
// entry's order, which is how raw parameters end up laid out in field order.
void RALSemanticReaderWii::registerSemanticToken(ZKString const& name, void* field, unsigned long width,
                                                 bool packedColour)
{
    ZKStringToken const token(name);
    auto interpreter = std::make_unique<SemanticInterpreterGeneric>(
        mConverter, token, field, static_cast<unsigned int>(width), packedColour);
    auto const offset = static_cast<unsigned int>(static_cast<unsigned char*>(field) -
                                                  reinterpret_cast<unsigned char*>(&mBlock));
    mTable.emplace_back(token, Entry{mEffect.addInterpreter(std::move(interpreter), false), offset});
}

ISemanticInterpreter* RALSemanticReaderWii::find(ZKStringToken const& name) const
{
    auto const found =
        std::lower_bound(mTable.begin(), mTable.end(), name,
                         [](auto const& entry, ZKStringToken const& key) { return entry.first < key; });
    // The search stops at the first entry not less than the name, which may be a different name or
    // the end, so equality is checked too.
    return found != mTable.end() && found->first == name ? found->second.interpreter : nullptr;
}

// The comparison is case-sensitive, which is why callers upper-case the type first.
unsigned long RALSemanticReaderWii::getTypeSize(ZKString const& type)
{
    for (TypeSize const& known : kTypeSizes)
    {
        if (std::strcmp(type.c_str(), known.name) == 0)
        {
            return known.size;
        }
    }
    return 0;
}

// Children that are later skipped are counted as well, so the sum can exceed what is laid out but
// is never less; the offsets in readXMLSemantics therefore stay within the blocks.
unsigned int RALSemanticReaderWii::readXMLParamBlockSize(ZKUXMLNode const* semantics)
{
    unsigned int size = 0;
    for (ZKUXMLNode const* child = semantics->getFirstChild(); child != nullptr;
         child = child->getNextSibling())
    {
        size += static_cast<unsigned int>(getTypeSize(upperAttr(child, typeKey())));
    }
    return size;
}

// An unknown type matches no branch and writes nothing, in step with its size of 0. A BYTE keeps
// only the low eight bits of its integer, so 300 is stored as 44.
void RALSemanticReaderWii::readDefaultValueIntoBuffer(ZKUXMLNode const* child, ZKString const& type,
                                                      unsigned char* out) const
{
    ZKString const text(child->getAttr(defaultKey(), ""));
    if (type == "BOOL")
    {
        // Stored as a four-byte 0 or 1: the words are accepted in any case, and otherwise a number
        // counts as true when it is not zero, so 7 becomes 1.
        u32 const value = strcasecmp(text.c_str(), "TRUE") == 0    ? 1
                          : strcasecmp(text.c_str(), "FALSE") == 0 ? 0
                                                                   : child->getAttrInt(defaultKey(), 0) != 0;
        store(out, &value, 4);
    }
    else if (type == "BYTE")
    {
        *out = static_cast<unsigned char>(child->getAttrInt(defaultKey(), 0));
    }
    else if (type == "FLOAT")
    {
        float const value = child->getAttrFloat(defaultKey(), 0.0f);
        store(out, &value, 4);
    }
    else if (type == "INT" || type == "DWORD")
    {
        auto const value = static_cast<u32>(child->getAttrInt(defaultKey(), 0));
        store(out, &value, 4);
    }
    else if (type == "ENUM")
    {
        ZKStringToken const& keyword = child->getAttrStringToken(defaultKey(), ZKStringToken::sEmptyString);
        // Without a keyword the converter is not asked; all bits set stands for no value.
        u32 const value = keyword.empty() ? 0xFFFFFFFFu : mConverter.convertStringToEnum(keyword);
        store(out, &value, 4);
    }
    else if (type == "VECTOR4")
    {
        // This type reads four separate attributes instead of a list in the default attribute;
        // each missing one is 0.
        float const value[4] = {child->getAttrFloat(ZKStringToken("defaultX"), 0.0f),
                                child->getAttrFloat(ZKStringToken("defaultY"), 0.0f),
                                child->getAttrFloat(ZKStringToken("defaultZ"), 0.0f),
                                child->getAttrFloat(ZKStringToken("defaultW"), 0.0f)};
        store(out, value, sizeof value);
    }
    else if (type == "FLOAT16")
    {
        // Preset to the 4 x 4 identity, which remains when the attribute is missing. The two
        // smaller matrix types below do the same with their own shapes.
        float value[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        readFloats(child, defaultKey(), value, 16);
        store(out, value, sizeof value);
    }
    else if (type == "COLOR")
    {
        // White with full alpha when no default is given.
        float value[4] = {1, 1, 1, 1};
        readFloats(child, defaultKey(), value, 4);
        store(out, value, sizeof value);
    }
    else if (type == "FLOAT2X3")
    {
        float value[6] = {1, 0, 0, 0, 1, 0};
        readFloats(child, defaultKey(), value, 6);
        store(out, value, sizeof value);
    }
    else if (type == "FLOAT3X4")
    {
        float value[12] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
        readFloats(child, defaultKey(), value, 12);
        store(out, value, sizeof value);
    }
}

RALSemanticReaderWii::Entry const* RALSemanticReaderWii::findDeclared(ZKUXMLNode const* child) const
{
    ZKString semantic(child->getAttr(semanticKey(), ""));
    // A name of exactly 127 characters still passes; a longer one is reported and rejected before
    // a token is made of it.
    if (semantic.length() > kMaxSemanticLength)
    {
        OSReport("An effect parameter's semantic of %lu characters passes the %u allowed; it is skipped.\n",
                 static_cast<unsigned long>(semantic.length()), kMaxSemanticLength);
        return nullptr;
    }
    semantic.toUpper();
    ZKStringToken const name(semantic);
    auto const found =
        std::lower_bound(mTable.begin(), mTable.end(), name,
                         [](auto const& entry, ZKStringToken const& key) { return entry.first < key; });
    return found != mTable.end() && found->first == name ? &found->second : nullptr;
}

ISemanticInterpreter* RALSemanticReaderWii::declareOwn()
{
    // The lookup gives the select interpreter the target and width of a raw field by name. It
    // holds this reader's address, so it may be called only while the reader lives.
    auto lookup = [this](std::string const& name, SemanticInterpreterSelect::Field& field)
    {
        ISemanticInterpreter const* const found = find(ZKStringToken(name.c_str()));
        // The cast below is valid only for raw interpreters, so named semantics are refused along
        // with unknown names.
        if (found == nullptr || !found->isGeneric())
        {
            return false;
        }
        auto const* const raw = static_cast<SemanticInterpreterGeneric const*>(found);
        field = {raw->getTarget(), raw->getWidth()};
        return true;
    };
    return mEffect.addInterpreter(std::make_unique<SemanticInterpreterSelect>(mConverter, lookup), false);
}

void RALSemanticReaderWii::readXMLSemantics(ZKUXMLNode const* semantics)
{
    unsigned int const blockSize = readXMLParamBlockSize(semantics);
    // The size must be set before the block addresses are taken, since the interpreters are given
    // pointers into the current block.
    mEffect.setBlockSize(blockSize);
    unsigned char* const current = mEffect.getCurrentBlock();
    unsigned char* const defaults = mEffect.getDefaultBlock();

    struct Item
    {
        ZKUXMLNode const* child;
        ISemanticInterpreter* interpreter;
        unsigned int order;
    };
    std::vector<Item> declared;
    for (ZKUXMLNode const* child = semantics->getFirstChild(); child != nullptr;
         child = child->getNextSibling())
    {
        // The table wins: a known semantic uses its table interpreter even when the child also
        // says own. Elements that match neither way get no slot.
        if (Entry const* entry = isElement(child) ? findDeclared(child) : nullptr)
        {
            declared.push_back({child, entry->interpreter, entry->order});
        }
        else if (isElement(child) && child->getAttrBoolean(ZKStringToken("own"), false))
        {
            // Starting at the table's size puts own parameters after the named ones of equal
            // priority, in file order: with 706 entries and two parameters already declared, the
            // third gets 708.
            declared.push_back({child, declareOwn(), static_cast<unsigned int>(mTable.size() + declared.size())});
        }
    }
    std::stable_sort(declared.begin(), declared.end(), runsBefore<Item>);

    std::vector<SemanticInterpreterGeneric*> raw;
    std::vector<Item> named;
    unsigned int offset = 0;
    for (Item const& item : declared)
    {
        ZKString const type = upperAttr(item.child, typeKey());
        // Without a type there is no slot, no parameter info and no place in the apply list.
        if (type.length() == 0)
        {
            continue;
        }
        auto const size = static_cast<unsigned int>(getTypeSize(type));
        readDefaultValueIntoBuffer(item.child, type, defaults + offset);
        item.interpreter->setData(current + offset, size);
        // Only raw copies of priority 0 may be merged and moved to the front; a raw one with
        // another priority keeps its sorted place among the rest.
        if (item.interpreter->isGeneric() && item.interpreter->getPriority() == 0)
        {
            raw.push_back(static_cast<SemanticInterpreterGeneric*>(item.interpreter));
        }
        else
        {
            named.push_back(item);
        }
        ZKString semantic(item.child->getAttr(semanticKey(), ""));
        semantic.toUpper();
        mEffect.addParamInfo(new RALEffectParamInfoWii(semantic, offset, size));
        item.interpreter->readSemanticInterpretationData(item.child);
        offset += size;
    }
    // Raw copies enter the apply list before the named interpreters, so the latter can still
    // change what a raw field has set.
    handleGenericInterpreters(raw);
    for (Item const& item : named)
    {
        mEffect.applyInterpreter(item.interpreter);
    }
    // Interpreters read the current block, so it has to start out equal to the defaults. With size
    // 0 there is nothing to copy and the pointers are not used.
    if (blockSize != 0)
    {
        std::memcpy(current, defaults, blockSize);
    }
}

// Sorting by target puts neighbouring fields side by side, so comparing each one with its
// predecessor is enough to find the runs.
void RALSemanticReaderWii::handleGenericInterpreters(std::vector<SemanticInterpreterGeneric*>& raw)
{
    std::stable_sort(raw.begin(), raw.end(),
                     [](SemanticInterpreterGeneric const* a, SemanticInterpreterGeneric const* b) {
                         return static_cast<unsigned char*>(a->getTarget()) <
                                static_cast<unsigned char*>(b->getTarget());
                     });
    std::size_t first = 0;
    // Runs one step past the end so that the last run is closed too. With fields at offsets 0, 4,
    // 8 and 20, each 4 bytes wide, and adjacent values, the runs are [0, 3) and [3, 4).
    for (std::size_t i = 1; i <= raw.size(); ++i)
    {
        bool joins = false;
        if (i < raw.size())
        {
            SemanticInterpreterGeneric const& prev = *raw[i - 1];
            SemanticInterpreterGeneric const& next = *raw[i];
            unsigned int const width = prev.getCopyWidth();
            // One copy can replace two only if the first fills its whole field and both target and
            // value continue without a gap. Packed colours are kept out of merged copies.
            joins = !prev.isPackedColour() && !next.isPackedColour() && width == prev.getWidth() &&
                    static_cast<unsigned char*>(prev.getTarget()) + width == next.getTarget() &&
                    static_cast<unsigned char const*>(prev.getData()) + width == next.getData();
        }
        if (!joins)
        {
            createBatchedGeneric(raw, first, i);
            first = i;
        }
    }
}

// A run of one keeps its own interpreter. A longer run gets a new one that starts at the first
// field and value and spans the summed widths, so three 4-byte fields become one copy of 12 bytes;
// the originals are not applied.
void RALSemanticReaderWii::createBatchedGeneric(std::vector<SemanticInterpreterGeneric*> const& raw,
                                                std::size_t first, std::size_t last)
{
    if (last - first == 1)
    {
        mEffect.applyInterpreter(raw[first]);
        return;
    }
    if (last == first)
    {
        return;
    }
    unsigned int width = 0;
    for (std::size_t i = first; i < last; ++i)
    {
        width += raw[i]->getCopyWidth();
    }
    auto batched = std::make_unique<SemanticInterpreterGeneric>(mConverter, ZKStringToken(),
                                                                raw[first]->getTarget(), width);
    // Points into the current block like the interpreters it replaces, so values changed there
    // later are still picked up.
    batched->setData(const_cast<void*>(raw[first]->getData()), width);
    mEffect.applyInterpreter(mEffect.addInterpreter(std::move(batched), false));
}

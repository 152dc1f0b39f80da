// Reading an effect file into the console's effect.
#include "core/file/ZKUMemSeeker.h"
#include "core/string/ZKString.h"
#include "core/string/ZKUnicodeString.h"
#include "core/xml/ZKUXMLDocument.h"
#include "render/device/RALDeviceWii.h"
#include "render/device/RALEffectWii.h"
#include "render/device/RALSemanticReaderWii.h"

#include "console/OS.h"

#include <cstring>

namespace
{
// Pairs a graphics library constant's spelling in effect files with its value; readKeyword
// searches arrays of these.
struct Keyword
{
    char const* name;
    u32 value;
};

Keyword const kAttnKeywords[] = {
    {"GX_AF_SPEC", GX_AF_SPEC}, {"GX_AF_SPOT", GX_AF_SPOT}, {"GX_AF_NONE", GX_AF_NONE}};
Keyword const kChannelKeywords[] = {{"GX_COLOR0", GX_COLOR0},     {"GX_COLOR1", GX_COLOR1},
                                    {"GX_ALPHA0", GX_ALPHA0},     {"GX_ALPHA1", GX_ALPHA1},
                                    {"GX_COLOR0A0", GX_COLOR0A0}, {"GX_COLOR1A1", GX_COLOR1A1}};
Keyword const kSourceKeywords[] = {{"GX_SRC_REG", GX_SRC_REG}, {"GX_SRC_VTX", GX_SRC_VTX}};
// The sign diffuse function goes by "GX_DF_SIGHT" in effect files.
Keyword const kDiffuseKeywords[] = {
    {"GX_DF_NONE", GX_DF_NONE}, {"GX_DF_SIGHT", GX_DF_SIGN}, {"GX_DF_CLAMP", GX_DF_CLAMP}};

// The value of the attribute's keyword, of defaultKeyword when it is missing or empty; an unknown
// keyword gives 0.
template <std::size_t N>
u32 readKeyword(ZKUXMLNode const* node, char const* attribute, Keyword const (&keywords)[N],
                char const* defaultKeyword)
{
    // The comparison is exact and case-sensitive, so other spellings fall through to the 0 below.
    char const* text = node->getAttr(ZKStringToken(attribute), defaultKeyword);
    for (Keyword const& keyword : keywords)
    {
        if (std::strcmp(text, keyword.name) == 0)
        {
            return keyword.value;
        }
    }
    return 0;
}

bool isElement(ZKUXMLNode const* node)
{
    return node->getType() == ZKUXMLNode::ELEMENT;
}

// Bits of the lights named by the children of a "lights" element: GX_LIGHT0 to GX_LIGHT7.
u32 readLightMask(ZKUXMLNode const* lights)
{
    // Lights named "0" and "3" give 0x1 | 0x8 = 0x9. Naming a light twice changes nothing.
    u32 mask = 0;
    for (ZKUXMLNode const* light = lights->getFirstChild(); light != nullptr; light = light->getNextSibling())
    {
        if (!isElement(light))
        {
            continue;
        }
        ZKUXMLNode const* const text = light->getFirstChild();
        if (text == nullptr || text->getType() != ZKUXMLNode::TEXT)
        {
            OSReport("An effect file names a light without a number; it is skipped.\n");
            continue;
        }
        float const number = text->getName().getStr().getFloat();
        // Fractions are cut off, so 2.7 sets bit 2, and negative numbers count as light 0. Numbers
        // from 8 up, and NaN, which fails the comparison, set no bit.
        if (number < 8.0f)
        {
            mask |= 1u << (number > 0.0f ? static_cast<u32>(number) : 0u);
        }
    }
    return mask;
}
} // namespace

bool RALEffectWii::init(ZKUMemSeeker& file)
{
    // Defaults go in first, so whatever the file leaves out keeps the value from clearValues.
    mParameters.clearValues();
    char const* text = file.getCurrent();
    std::size_t const length = file.getRemaining();
    // The parser reads up to a terminating zero; a file without one is read from a copy that has it.
    Block terminated;
    // The search covers only the remaining bytes. With none left it finds nothing, and the copy
    // becomes an empty string.
    if (std::memchr(text, 0, length) == nullptr)
    {
        terminated.assign(text, text + length);
        terminated.push_back(0);
        text = reinterpret_cast<char const*>(terminated.data());
    }
    // Declared after terminated and therefore destroyed before it, so the copied text outlives the
    // document.
    ZKUXMLDocument document;
    if (!document.loadData(text) || document.getFirstChild() == nullptr)
    {
        return true;
    }
    // The root element's name is not checked. Its child elements are handled in file order, and
    // those with other names are passed over.
    for (ZKUXMLNode const* child = document.getFirstChild()->getFirstChild(); child != nullptr;
         child = child->getNextSibling())
    {
        ZKStringToken const& name = child->getName();
        if (!isElement(child))
        {
            continue;
        }
        if (name == "textures")
        {
            readXMLTextures(child);
        }
        else if (name == "materialLightingSrc")
        {
            readXMLMaterialChanControl(child);
        }
        else if (name == "semantics")
        {
            readXMLSemantics(child);
        }
        else if (name == "translator")
        {
            readXMLTranslator(child);
        }
    }
    return true;
}

// A texture's index is its position among the child elements, not among the accepted ones. If the
// second of three has no semantic, the others still get 0 and 2.
void RALEffectWii::readXMLTextures(ZKUXMLNode const* textures)
{
    ZKStringToken const semanticKey("semantic");
    ZKStringToken const defaultKey("default");
    unsigned int position = 0;
    for (ZKUXMLNode const* child = textures->getFirstChild(); child != nullptr;
         child = child->getNextSibling())
    {
        if (!isElement(child))
        {
            continue;
        }
        // Advances before any of the checks below, so a skipped element still uses up its texture
        // map.
        unsigned int const index = position++;
        if (index >= RALGraphicsParametersWii::kTextures)
        {
            OSReport("An effect's texture slot %u passes the %u texture maps; it is skipped.\n", index,
                     RALGraphicsParametersWii::kTextures);
            continue;
        }
        ZKString const name(child->getAttr(semanticKey, ""));
        if (name.length() == 0)
        {
            continue;
        }
        RALEffectSemantic const semantic(name);
        if (!semantic.isValid())
        {
            OSReport("An effect's texture slot %u has a semantic of %lu characters; it is skipped.\n", index,
                     name.length());
            continue;
        }
        ZKUnicodeString defaultName;
        child->getAttrUnicodeString(defaultName, defaultKey, ZKUnicodeString());
        addTextureInfo(semantic, ZKUnicodeStringToken(defaultName), index);
    }
}

void RALEffectWii::readXMLMaterialChanControl(ZKUXMLNode const* channels)
{
    for (ZKUXMLNode const* child = channels->getFirstChild(); child != nullptr;
         child = child->getNextSibling())
    {
        // The element's own name doesn't matter; its channelID attribute decides which channel it
        // describes.
        if (isElement(child))
        {
            readXMLSingleChanControl(child);
        }
    }
}

// Builds a complete ChanControl and stores it over the one from clearValues, so attributes missing
// here take the defaults below, not the earlier settings. If two elements name the same channel,
// the last one stands.
void RALEffectWii::readXMLSingleChanControl(ZKUXMLNode const* channel)
{
    RALGraphicsParametersWii::ChanControl read(
        static_cast<GXChannelID>(readKeyword(channel, "channelID", kChannelKeywords, "GX_COLOR0A0")));
    read.enable = channel->getAttrBoolean(ZKStringToken("enable"), false);
    read.attnFn = readKeyword(channel, "attn", kAttnKeywords, "GX_AF_NONE");
    read.ambientSrc = readKeyword(channel, "ambientSrc", kSourceKeywords, "GX_SRC_VTX");
    read.materialSrc = readKeyword(channel, "materialSrc", kSourceKeywords, "GX_SRC_VTX");
    read.diffuseFn = readKeyword(channel, "diffusionFunc", kDiffuseKeywords, "GX_DF_NONE");
    for (ZKUXMLNode const* child = channel->getFirstChild(); child != nullptr;
         child = child->getNextSibling())
    {
        if (isElement(child) && child->getName() == "lights")
        {
            // Several "lights" elements add up. commitChannels later replaces this mask on the
            // channel that lightMaskChannel selects, which is GX_COLOR0A0 after clearValues.
            read.lightMask |= readLightMask(child);
        }
    }
    // Only the combined colour and alpha channels are stored. GX_COLOR0 or GX_ALPHA1, for example,
    // is a known keyword, but its settings are dropped here.
    if (read.channelId == GX_COLOR0A0)
    {
        mParameters.channel0 = read;
    }
    else if (read.channelId == GX_COLOR1A1)
    {
        mParameters.channel1 = read;
    }
}

void RALEffectWii::readXMLSemantics(ZKUXMLNode const* semantics)
{
    if (mSemanticsRead)
    {
        OSReport("An effect file has more than one semantics element; the later ones are skipped.\n");
        return;
    }
    // Set before reading starts, so the first element counts as the one read whatever its
    // contents.
    mSemanticsRead = true;
    // The reader gets the effect itself to fill in, along with the device's converter from names
    // to enum values.
    RALSemanticReaderWii reader(mDevice.getStringToEnumConverter(), *this);
    reader.readXMLSemantics(semantics);
}

void RALEffectWii::readXMLTranslator(ZKUXMLNode const* translator)
{
    ZKUnicodeString name;
    translator->getAttrUnicodeString(name, ZKStringToken("name"), ZKUnicodeString());
    // A missing or empty name leaves mTranslatorName as it was; among several translator elements
    // the last one with a name wins.
    if (name.length() != 0)
    {
        mTranslatorName = ZKUnicodeStringToken(name);
    }
}

/*
 * Turns a material XML document into a material object and reports what it has to skip or replace.
 * load guards against a file that reaches itself, then read parses the document and branches on
 * the root's type: a plain material gets its effect first, then its params and modes, then default
 * textures, while a multi-material gets its sub-materials. Sub-materials and mode materials are
 * fetched through the resource manager, which can lead back into load on the same loader. A fault
 * in one param, mode or sub-material costs that entry, whereas an unusable root or effect fails
 * the whole material and yields null.
 */
#include "render/material/ZKRMaterialLoader.h"

#include "core/file/IZKUResourceFactory.h"
#include "core/math/IZKErrorHandler.h"
#include "core/math/ZKUMatrix.h"
#include "core/math/ZKUVector3.h"
#include "core/math/ZKUVector4.h"
#include "core/string/StringToEnumConverter.h"
#include "core/string/ZKString.h"
#include "core/string/ZKUnicodeString.h"
#include "core/xml/ZKUXMLDocument.h"
#include "render/device/IRALDevice.h"
#include "render/device/RALEffectTextureInfo.h"
#include "render/material/IZKRMaterialModeManager.h"
#include "render/material/IZKRMaterialParam.h"
#include "render/material/IZKRTexture.h"
#include "render/material/ZKREffect.h"
#include "render/material/ZKRMaterial.h"
#include "render/material/ZKRMaterialParamConstValue.h"
#include "render/material/ZKRMaterialParamParser.h"
#include "render/material/ZKRMaterialUVScroller.h"
#include "render/material/ZKRMaterialUVScrollingChannel.h"
#include "render/material/ZKRParamTypeTokens.h"
#include "render/material/ZKRTexture.h"
#include "resource/IZKUResourceManager.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <strings.h>

namespace
{
using T = ZKRParamTypeTokens;

constexpr unsigned long kMaxEffectNameLength = 255;

// "fx" values, compared ignoring case, and their effect files; the first match wins.
struct EffectEntry
{
    char const* fx;
    char const* file;
};
constexpr EffectEntry kEffects[] = {
    {"decon_test1", "decon.xml"},
    {"decon", "decon.xml"},
    {"decon_dirt", "decon_dirt.xml"},
    {"decon_dirt_bump", "decon_dirt_bump.xml"},
    {"shadow_debug", "shadow_debug.xml"},
    {"shadows_depthmap", "shadows_depthmap.xml"},
    {"decon_noshadows", "decon_noshadows.xml"},
    {"decon_noshadows_vcolor", "decon_noshadows_vcolor.xml"},
    {"decon_shadows", "decon_shadows.xml"},
    {"particlebase", "particlebase.xml"},
    {"decon_vcolor", "decon_vcolor.xml"},
    {"decon_shadows_vcolor", "decon_shadows_vcolor.xml"},
    {"water_occlusion", "water_occlusion.xml"},
    {"highlight", "highlight.xml"},
    {"water", "water.xml"},
    {"clearwater3", "clearwater3.xml"},
    {"decon_billboard", "decon_billboard.xml"},
    {"blurxy", "blurxy.xml"},
};
// The user interface's effect is named by the value itself, as written.
constexpr char const kUIEffect[] = "GFxUI";
constexpr char const kFallbackEffect[] = "wiieffect.xml";
// The value that asks for the fallback effect by its own name.
constexpr char const kFallbackEffectName[] = "wiieffect";

// The text of an element's first child when that is a non-empty text node; empty otherwise.
ZKStringToken textOf(ZKUXMLNode const& element)
{
    ZKUXMLNode const* const child = element.getFirstChild();
    return child != nullptr && child->getType() == ZKUXMLNode::TEXT ? child->getName() : ZKStringToken();
}

ZKUXMLNode const* rootElement(ZKUXMLDocument const& document)
{
    for (ZKUXMLNode const* node = document.getFirstChild(); node != nullptr; node = node->getNextSibling())
    {
        if (node->getType() == ZKUXMLNode::ELEMENT)
        {
            return node;
        }
    }
    return nullptr;
}

ZKUResourceName wide(ZKString const& text)
{
    ZKUnicodeString path;
    path.convert(text.c_str());
    return ZKUResourceName(path);
}

void setWord(IZKRMaterialParam& param, std::uint32_t word)
{
    param.setValue(ZKRMaterialParamConstValue{&word, sizeof word});
}
} // namespace

ZKRMaterialLoader::ZKRMaterialLoader(IZKRMaterialModeManager& modes, StringToEnumConverter const& converter,
                                     IRALDevice& device, IZKErrorHandler& errors)
    : ZKUResourceLoader(kAllocBucket), mModes(modes), mConverter(converter), mMissingTexture(device),
      mErrors(errors)
{
    addSupportedExtension(u"zkmat");
}

// The value is compared whole, so "decon_dirt" gets its own file and not that of "decon". The
// interface effect comes back exactly as written, without ".xml" added, and a value found nowhere
// gets the fallback file.
ZKString ZKRMaterialLoader::getEffectFile(ZKString const& fx)
{
    if (strcasecmp(fx.c_str(), kUIEffect) == 0)
    {
        return fx;
    }
    for (EffectEntry const& entry : kEffects)
    {
        if (strcasecmp(fx.c_str(), entry.fx) == 0)
        {
            return ZKString(entry.file);
        }
    }
    return ZKString(kFallbackEffect);
}

// Tells a request for the fallback from an unknown value, since getEffectFile returns the same
// file for both: "wiieffect" passes the first test, "Water" the second, and "watr" fails both.
bool ZKRMaterialLoader::namesAnEffect(ZKString const& fx)
{
    return strcasecmp(fx.c_str(), kFallbackEffectName) == 0 || getEffectFile(fx) != kFallbackEffect;
}

ZKURefCountedConstPtr<IZKUResource>
ZKRMaterialLoader::load(ZKUResourceName const& name, IZKUSynchronousFile& file, IZKUResourceFactory& factory,
                        IZKUResourceManager const& manager, eAllocBucket) const
{
    // mLoading holds the names being read at this moment, outermost first. If A names B and B
    // names A, the list is {A, B} when A comes round again, and null is returned instead of
    // recursing without end. Two entries of A that name the same C are fine, as C has been popped
    // before the second is read.
    if (std::find(mLoading.begin(), mLoading.end(), name) != mLoading.end())
    {
        report(name, "is refused: it names itself through its sub-materials or modes", "");
        return nullptr;
    }
    mLoading.push_back(name);
    // The name must stay listed for the whole of read, because nested loads happen inside it. read
    // signals failure by returning null, so the pop below is reached then too.
    ZKURefCountedConstPtr<IZKUResource> material = read(name, file, factory, manager);
    mLoading.pop_back();
    return material;
}

ZKURefCountedConstPtr<IZKUResource> ZKRMaterialLoader::read(ZKUResourceName const& name,
                                                            IZKUSynchronousFile& file,
                                                            IZKUResourceFactory& factory,
                                                            IZKUResourceManager const& manager) const
{
    ZKUXMLDocument document;
    ZKUXMLNode const* const root =
        document.parseFile(name.getStr().c_str(), file) ? rootElement(document) : nullptr;
    if (root == nullptr || root->getName() != T::kStrMaterialNode)
    {
        report(name, "is no material document", "");
        return nullptr;
    }
    ZKURefCountedPtr<IZKRMaterial> material;
    if (strcasecmp(root->getAttr(T::kStrTypeAttrib, ""), "multi") == 0)
    {
        ZKURefCountedPtr<ZKRMultiMaterial> const multi =
            mMultiMaterialFactory.createTyped<ZKRMultiMaterial>(name, kMaterialBucket);
        // On failure material stays null, so a partly filled multi-material is dropped and null is
        // returned.
        if (multi && loadMultiMaterialFromXML(name, *multi, *root, manager))
        {
            material = multi.get();
        }
    }
    else
    {
        ZKURefCountedPtr<ZKRMaterial> const plain = factory.createTyped<ZKRMaterial>(name, kMaterialBucket);
        if (plain && loadMaterialFromXML(name, *plain, *root, manager, mModes))
        {
            // postLoad comes after the file's values are in, and before the scroll check, which
            // reads the scroller that postLoad makes.
            plain->postLoad();
            reportUnwrittenScrolls(name, *plain);
            return plain.get();
        }
    }
    if (material)
    {
        material->postLoad();
    }
    return material;
}

// Channels that do not scroll are null and passed over, and a material without a scroller skips
// the loop. The check changes nothing in the material, which loads either way.
void ZKRMaterialLoader::reportUnwrittenScrolls(ZKUResourceName const& name, ZKRMaterial const& material) const
{
    ZKRMaterialUVScroller const* const scroller = material.getUVScroller();
    for (unsigned int channel = 0; scroller != nullptr && channel < ZKRMaterialUVScroller::kNumChannels;
         ++channel)
    {
        ZKRMaterialUVScrollingChannel const* const scrolling = scroller->getChannel(channel);
        if (scrolling != nullptr && !scrolling->reachesTransform())
        {
            // Makes a one-digit string, channel 2 giving "2"; this holds while kNumChannels is at
            // most 10.
            char const detail[] = {static_cast<char>('0' + channel), '\0'};
            report(name, "scrolls a texture, but its effect takes no \"TextureTransform\" for channel",
                   detail);
        }
    }
}

// Returns false when there is no usable effect, and the caller then drops the material. Faults in
// child elements leave the result true.
bool ZKRMaterialLoader::loadMaterialFromXML(ZKUResourceName const& name, ZKRMaterial& material,
                                            ZKUXMLNode const& root, IZKUResourceManager const& manager,
                                            IZKRMaterialModeManager& modes) const
{
    ZKString const fx(root.getAttr(T::kStrFXAttrib, ""));
    if (fx.empty() || fx.length() > kMaxEffectNameLength)
    {
        report(name, "is rejected: its \"fx\" is missing or longer than 255 characters", "");
        return false;
    }
    if (!namesAnEffect(fx))
    {
        report(name, "names no effect we have; it is drawn with the default effect:", fx.c_str());
    }
    ZKString path("effects/");
    path.append(getEffectFile(fx));
    ZKURefCountedPtr<ZKREffect> const effect =
        manager.loadTyped<ZKREffect>(wide(path), true, ZKREffect::getStaticResourceType());
    if (!effect)
    {
        report(name, "is rejected: its effect does not load:", path.c_str());
        return false;
    }
    // This must come before the children are parsed: it builds the parameters and texture slots
    // that parseParam looks up by semantic.
    material.setEffect(effect);
    char const* const materialName = root.getAttr(T::kStrMatNameAttrib, "");
    if (materialName[0] != '\0')
    {
        material.setName(ZKStringToken(materialName));
    }
    for (ZKUXMLNode const* child = root.getFirstChild(); child != nullptr; child = child->getNextSibling())
    {
        if (child->getType() != ZKUXMLNode::ELEMENT)
        {
            continue;
        }
        if (child->getName() == T::kStrParamNode)
        {
            parseParam(material, *child, name, manager);
        }
        else if (child->getName() == T::kStrModeNode)
        {
            parseMode(material, *child, manager, modes);
        }
    }
    // Runs after the children, so that a slot filled from the file keeps its texture and those
    // still empty get a default.
    replaceInvalidTexturesWithDefault(manager, material);
    return true;
}

bool ZKRMaterialLoader::parseParam(ZKRMaterial& material, ZKUXMLNode const& node, ZKUResourceName const& name,
                                   IZKUResourceManager const& manager) const
{
    ZKString const semantic(node.getAttr(T::kStrParamName, ""));
    ZKStringToken const type(node.getAttr(T::kStrParamType, ""));
    ZKStringToken const text = textOf(node);
    if (semantic.empty() || type.empty() || text.empty())
    {
        report(name, "skips a \"param\" without name, type or value:", semantic.c_str());
        return false;
    }
    // Textures are bound to slots instead of written to the value block, so they branch off before
    // getParam.
    if (type == T::kStrParamTypeTexture)
    {
        return parseTextureParam(material, semantic, text.getStr(), name, manager);
    }
    // Null when neither the effect nor its translator knows the semantic. parseValue still runs
    // then, so a malformed vector or matrix is reported, but nothing is written.
    IZKRMaterialParam* const param = material.getParam(RALEffectSemantic(semantic));
    if (!parseValue(material, param, type, text))
    {
        report(name, "skips a \"param\" whose value does not fit its type:", semantic.c_str());
        return false;
    }
    if (param != nullptr && !param->isActive())
    {
        report(name, "sets a \"param\" that reaches nothing in its effect:", semantic.c_str());
    }
    return true;
}

// Chooses the parser by the type written in the file, not by anything the parameter says of
// itself. Vectors and matrices gather in floats and share the setValue at the end, while scalars
// go through the setters below, which also keep the material's sort state in step. An unknown type
// gives false, which the caller reports. With a null param the text is parsed and nothing is
// written.
bool ZKRMaterialLoader::parseValue(ZKRMaterial& material, IZKRMaterialParam* param, ZKStringToken const& type,
                                   ZKStringToken const& text) const
{
    ZKString const& value = text.getStr();
    // Sixteen floats hold the largest case, a matrix of 64 bytes; size says how many of those
    // bytes are filled.
    float floats[16];
    unsigned int size = 0;
    if (type == T::kStrParamTypeVector3)
    {
        ZKUVector3 v;
        if (!ZKRMaterialParamParser::parseVector3(v, value))
        {
            return false;
        }
        floats[0] = v.x, floats[1] = v.y, floats[2] = v.z, size = 12;
    }
    else if (type == T::kStrParamTypeVector4)
    {
        ZKUVector4 v;
        if (!ZKRMaterialParamParser::parseVector4(v, value))
        {
            return false;
        }
        floats[0] = v.x, floats[1] = v.y, floats[2] = v.z, floats[3] = v.w, size = 16;
    }
    else if (type == T::kStrParamTypeMatrix)
    {
        ZKUMatrix m;
        if (!ZKRMaterialParamParser::parseMatrix(m, value))
        {
            return false;
        }
        for (int i = 0; i < 16; ++i)
        {
            // The first index changes slowest: i = 6 reads m(1, 2), and i = 15 reads m(3, 3).
            floats[i] = m(i / 4, i % 4);
        }
        size = 64;
    }
    else if (type == T::kStrParamTypeFloat)
    {
        float f = 0.0f;
        ZKRMaterialParamParser::parseFloat(f, value);
        if (param != nullptr)
        {
            setFloatParam(material, *param, f);
        }
        return true;
    }
    else if (type == T::kStrParamTypeBool)
    {
        bool b = false;
        ZKRMaterialParamParser::parseBool(b, value);
        if (param != nullptr)
        {
            setBoolParam(material, *param, b);
        }
        return true;
    }
    else if (type == T::kStrParamTypeDword || type == T::kStrParamTypeEnum)
    {
        unsigned int d = 0;
        if (type == T::kStrParamTypeDword)
        {
            ZKRMaterialParamParser::parseDword(d, value);
        }
        else
        {
            d = mConverter.convertStringToEnum(text);
        }
        if (param != nullptr)
        {
            setDwordParam(material, *param, d);
        }
        return true;
    }
    else
    {
        return false;
    }
    if (param != nullptr)
    {
        // size limits the write to what was parsed: a vector3 hands over 12 bytes, and the other
        // 13 floats, which were not set, stay out of it.
        param->setValue(ZKRMaterialParamConstValue{floats, size});
    }
    return true;
}

// Returns false when the texture does not load or the material refuses it. A slot that the effect
// lacks or does not use counts as success.
bool ZKRMaterialLoader::parseTextureParam(ZKRMaterial& material, ZKString const& slot, ZKString const& text,
                                          ZKUResourceName const& name,
                                          IZKUResourceManager const& manager) const
{
    ZKREffect const* const effect = material.getEffect();
    RALEffectTextureInfo const* const info =
        effect != nullptr ? effect->getTextureInfo(RALEffectSemantic(slot)) : nullptr;
    // This check precedes the load, so a texture for an absent or inactive slot is not fetched and
    // draws no report.
    if (info == nullptr || !info->isActive())
    {
        return true;
    }
    ZKURefCountedConstPtr<IZKRTexture> texture;
    if (!ZKRMaterialParamParser::parseTexture(texture, text, name, manager))
    {
        report(name, "names a texture that does not load:", text.c_str());
        return false;
    }
    unsigned int const handle = material.getTextureHandle(slot);
    return handle == IZKRMaterial::kNoHandle || material.setTextureParam(handle, texture.get());
}

bool ZKRMaterialLoader::parseMode(ZKRMaterial& material, ZKUXMLNode const& node,
                                  IZKUResourceManager const& manager, IZKRMaterialModeManager& modes) const
{
    char const* const mode = node.getAttr(T::kStrModeName, "");
    ZKString const path(node.getAttr(T::kStrModeMaterial, ""));
    if (mode[0] == '\0' || path.empty())
    {
        report(material.getResourceName(), "skips a \"mode\" without name or material", "");
        return false;
    }
    setModeMaterial(mode, path, material, manager, modes);
    return true;
}

// An empty path and a failed load both store null for the mode, and the second is also reported.
// The load may re-enter this loader, where load refuses a mode that names a material still being
// read.
void ZKRMaterialLoader::setModeMaterial(char const* mode, ZKString const& path, ZKRMaterial& material,
                                        IZKUResourceManager const& manager,
                                        IZKRMaterialModeManager& modes) const
{
    unsigned int const handle = modes.getModeHandle(mode);
    ZKURefCountedPtr<IZKRMaterial> const modeMaterial =
        path.empty()
            ? nullptr
            : manager.loadTyped<IZKRMaterial>(wide(path), true, IZKRMaterial::getStaticResourceType());
    if (!path.empty() && !modeMaterial)
    {
        report(material.getResourceName(), "names a mode material that does not load:", path.c_str());
    }
    material.setModeMaterial(handle, modeMaterial.get());
}

// The sort priority is kept twice, in the value block for the effect and in the material for
// getSortPriority. The parameter is recognised by its address, and both copies are written so that
// they agree.
void ZKRMaterialLoader::setFloatParam(ZKRMaterial& material, IZKRMaterialParam& param, float value)
{
    if (&param == material.getSortPriorityParam())
    {
        material.setSortPriority(value);
    }
    param.setValue(ZKRMaterialParamConstValue{&value, sizeof value});
}

// A bool is stored as a whole word, 1 or 0, and goes through setDwordParam so that an
// "AlphaBlendEnable" of type bool also updates the sort flag.
void ZKRMaterialLoader::setBoolParam(ZKRMaterial& material, IZKRMaterialParam& param, bool value)
{
    setDwordParam(material, param, value ? 1u : 0u);
}

void ZKRMaterialLoader::setDwordParam(ZKRMaterial& material, IZKRMaterialParam& param, unsigned int value)
{
    if (&param == material.getAlphaBlendParam())
    {
        ZKREffect const* const effect = material.getEffect();
        // Blending turns distance sorting on. With value 0 the flag still comes out true when the
        // effect is marked as alpha-sorted, so the file cannot switch sorting off for such an
        // effect here.
        material.setSortByDistance(value != 0 || (effect != nullptr && effect->isAlphaSort()));
    }
    setWord(param, value);
}

// Fills the slots that are still empty. The effect's default texture is tried first; the
// missing-texture image serves when the slot has no info, names no default, or names one that does
// not load.
void ZKRMaterialLoader::replaceInvalidTexturesWithDefault(IZKUResourceManager const& manager,
                                                          ZKRMaterial& material) const
{
    for (unsigned int slot = 0; slot < material.numTextures(); ++slot)
    {
        if (material.getTexture(slot) != nullptr)
        {
            continue;
        }
        RALEffectTextureInfo const* const info = material.getTextureInfo(slot);
        ZKURefCountedConstPtr<IZKRTexture> texture;
        if (info != nullptr && !info->getDefaultName().getStr().empty())
        {
            texture = manager.loadTypedConst<IZKRTexture>(ZKUResourceName(info->getDefaultName()), true,
                                                          IZKRTexture::getStaticResourceType());
        }
        if (!texture)
        {
            texture = mMissingTexture.getTexture().get();
        }
        material.setTextureParam(slot, texture.get());
    }
}

// Returns false at the first element that is not a "submaterial"; those added before it go with
// the multi-material that read then drops. A root without child elements is accepted.
bool ZKRMaterialLoader::loadMultiMaterialFromXML(ZKUResourceName const& name, ZKRMultiMaterial& multi,
                                                 ZKUXMLNode const& root,
                                                 IZKUResourceManager const& manager) const
{
    for (ZKUXMLNode const* child = root.getFirstChild(); child != nullptr; child = child->getNextSibling())
    {
        if (child->getType() != ZKUXMLNode::ELEMENT)
        {
            continue;
        }
        if (child->getName() != T::kStrSubMaterialNode)
        {
            report(name, "is rejected: a multi-material holds only \"submaterial\" elements, not",
                   child->getName().getStr().c_str());
            return false;
        }
        parseSubMaterial(multi, *child, name, manager);
    }
    return true;
}

bool ZKRMaterialLoader::parseSubMaterial(ZKRMultiMaterial& multi, ZKUXMLNode const& node,
                                         ZKUResourceName const& name,
                                         IZKUResourceManager const& manager) const
{
    // A missing index means slot 1, the same slot index that a plain material gives for itself as
    // its own sub-material.
    unsigned int const slot = node.getAttrUInt(T::kIndexTypeToken, 1);
    ZKStringToken const text = textOf(node);
    if (text.empty())
    {
        report(name, "skips a \"submaterial\" without a file name", "");
        return false;
    }
    ZKUnicodeString const& file = name.getStr();
    ZKUnicodeString path;
    // The file name is relative to the folder of the multi-material. For "a/b/multi.zkmat" the
    // last slash is at 3, so the first four characters, "a/b/", are kept, and "x.zkmat" becomes
    // "a/b/x.zkmat". Mode paths, by contrast, are used as written.
    file.substr(path, 0, static_cast<unsigned long>(file.rfind(u'/', 0) + 1));
    ZKUnicodeString relative;
    relative.convert(text.getStr().c_str());
    path.append(relative);
    ZKURefCountedPtr<IZKRMaterial> const sub =
        manager.loadTyped<IZKRMaterial>(ZKUResourceName(path), true, IZKRMaterial::getStaticResourceType());
    if (sub)
    {
        multi.addSubMaterial(slot, sub.get());
    }
    else
    {
        report(name, "names a sub-material that does not load:", text.getStr().c_str());
    }
    return true;
}

// Builds one line, with a space before detail when it has text. For "x.zkmat" and an empty detail
// it reads "Material file x.zkmat is no material document". Pass "" for no detail, not null, since
// its first character is read.
void ZKRMaterialLoader::report(ZKUResourceName const& name, char const* what, char const* detail) const
{
    ZKString file;
    file.convert(name.getStr().c_str());
    ZKString line;
    line.printf("Material file %s %s%s%s", file.c_str(), what, detail[0] != '\0' ? " " : "", detail);
    mErrors.report(line.c_str());
}

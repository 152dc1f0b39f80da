#pragma once
#include "core/file/ZKUResourceLoader.h"
#include "render/material/ZKRMissingTexture.h"
#include "render/material/ZKRMultiMaterialFactory.h"

#include <vector>

class IRALDevice;
class IZKErrorHandler;
class IZKRMaterial;
class IZKRMaterialModeManager;
class IZKRMaterialParam;
class StringToEnumConverter;
class ZKRMaterial;
class ZKRMultiMaterial;
class ZKString;
class ZKUXMLNode;

// Reads ".zkmat" material files, the resource type of materials. A plain file names an effect
// ("fx", at most 255 characters, mapped to a file under "effects/"), sets its parameters and
// textures and names mode materials; a "multi" file lists sub-materials by mesh slot. Every texture
// slot the file leaves empty gets the effect's default texture or the missing texture. Materials
// from files are always made in their own bucket, whatever the caller asks. Files are outside
// input: what is rejected or skipped, and every named resource that does not load, is reported.
class ZKRMaterialLoader : public ZKUResourceLoader
{
public:
    ZKRMaterialLoader(IZKRMaterialModeManager& modes, StringToEnumConverter const& converter,
                      IRALDevice& device, IZKErrorHandler& errors);

    ZKUFileMode::eOpenMode getOpenMode() const override { return ZKUFileMode::kOpenBinary; }
    using ZKUResourceLoader::load;
    // Null for a file that does not parse, has no "material" root, is rejected, or is being read
    // already (it names itself through sub-materials or modes).
    ZKURefCountedConstPtr<IZKUResource> load(ZKUResourceName const& name, IZKUSynchronousFile& file,
                                             IZKUResourceFactory& factory, IZKUResourceManager const& manager,
                                             eAllocBucket bucket) const override;

    bool loadMaterialFromXML(ZKUResourceName const& name, ZKRMaterial& material, ZKUXMLNode const& root,
                             IZKUResourceManager const& manager, IZKRMaterialModeManager& modes) const;
    bool loadMultiMaterialFromXML(ZKUResourceName const& name, ZKRMultiMaterial& multi,
                                  ZKUXMLNode const& root, IZKUResourceManager const& manager) const;
    // True also when the sub-material does not load; false only without a file name.
    bool parseSubMaterial(ZKRMultiMaterial& multi, ZKUXMLNode const& node, ZKUResourceName const& name,
                          IZKUResourceManager const& manager) const;
    // False when the parameter is skipped.
    bool parseParam(ZKRMaterial& material, ZKUXMLNode const& node, ZKUResourceName const& name,
                    IZKUResourceManager const& manager) const;
    bool parseMode(ZKRMaterial& material, ZKUXMLNode const& node, IZKUResourceManager const& manager,
                   IZKRMaterialModeManager& modes) const;
    void setModeMaterial(char const* mode, ZKString const& path, ZKRMaterial& material,
                         IZKUResourceManager const& manager, IZKRMaterialModeManager& modes) const;
    // The alpha-blend parameter also decides distance sorting; the sort-priority one the priority.
    static void setBoolParam(ZKRMaterial& material, IZKRMaterialParam& param, bool value);
    static void setFloatParam(ZKRMaterial& material, IZKRMaterialParam& param, float value);
    static void setDwordParam(ZKRMaterial& material, IZKRMaterialParam& param, unsigned int value);
    // Fills each empty slot with the effect's default texture, else the missing texture.
    void replaceInvalidTexturesWithDefault(IZKUResourceManager const& manager, ZKRMaterial& material) const;

    // The effect file an "fx" value names, "wiieffect.xml" for a value outside the table.
    static ZKString getEffectFile(ZKString const& fx);
    // Whether the value is one of the table's or names the fallback effect itself.
    static bool namesAnEffect(ZKString const& fx);

private:
    static constexpr eAllocBucket kAllocBucket = static_cast<eAllocBucket>(41);
    static constexpr eAllocBucket kMaterialBucket = static_cast<eAllocBucket>(27);

    // Parses text as a value of type and writes it to param when there is one; false when it does
    // not fit the type.
    bool parseValue(ZKRMaterial& material, IZKRMaterialParam* param, ZKStringToken const& type,
                    ZKStringToken const& text) const;
    ZKURefCountedConstPtr<IZKUResource> read(ZKUResourceName const& name, IZKUSynchronousFile& file,
                                             IZKUResourceFactory& factory,
                                             IZKUResourceManager const& manager) const;
    bool parseTextureParam(ZKRMaterial& material, ZKString const& slot, ZKString const& text,
                           ZKUResourceName const& name, IZKUResourceManager const& manager) const;
    void report(ZKUResourceName const& name, char const* what, char const* detail) const;
    // Each scrolling channel whose effect takes no texture transform is reported.
    void reportUnwrittenScrolls(ZKUResourceName const& name, ZKRMaterial const& material) const;

    IZKRMaterialModeManager& mModes;
    StringToEnumConverter const& mConverter;
    ZKRMissingTexture mMissingTexture;
    mutable ZKRMultiMaterialFactory mMultiMaterialFactory;
    IZKErrorHandler& mErrors;
    // The files being read, outermost first: a file met again through its own sub-materials or
    // modes is refused rather than read without end.
    mutable std::vector<ZKUResourceName> mLoading;
};

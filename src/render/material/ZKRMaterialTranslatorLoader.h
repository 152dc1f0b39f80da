#pragma once
#include "core/file/ZKUResourceLoader.h"
#include "render/material/ZKRParamTranslatorFactory.h"

class StringToEnumConverter;

// Reads material translators from ".trn" XML files: one translator element per child of the root.
// A file that is not well-formed gives an empty translator, whose parameters all pass through.
class ZKRMaterialTranslatorLoader : public ZKUResourceLoader
{
public:
    ZKRMaterialTranslatorLoader();

    ZKUFileMode::eOpenMode getOpenMode() const override { return ZKUFileMode::kOpenText; }
    using ZKUResourceLoader::load;
    // Null only when the factory makes no material translator.
    ZKURefCountedConstPtr<IZKUResource> load(ZKUResourceName const& name, IZKUSynchronousFile& file,
                                             IZKUResourceFactory& factory, IZKUResourceManager const& manager,
                                             eAllocBucket bucket) const override;

    // Adds a loader of every kind, in the order that decides which wins a param type two accept:
    // pass-through, bool set, dword set, light rig, colour, blur, multi-blur. Value sets read
    // "enum" values through the converter.
    void addParamTranslatorLoaders(StringToEnumConverter const& converter);

    ZKRParamTranslatorFactory& getParamTranslatorFactory() { return mFactory; }
    ZKRParamTranslatorFactory const& getParamTranslatorFactory() const { return mFactory; }

private:
    ZKRParamTranslatorFactory mFactory;
};

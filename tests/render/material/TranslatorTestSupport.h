#pragma once
// An effect of named parameters laid out one after the other in a block of its own, and the
// translator loader with every kind of translator, reading translator text.
#include "core/xml/XMLTestSupport.h"
#include "core/xml/ZKUXMLAllocatorSingletonSetter.h"
#include "core/xml/ZKUXMLPoolAllocator.h"
#include "render/device/RALEffectParamInfoWii.h"
#include "render/device/effect/RALStringToEnumConverterWii.h"
#include "render/material/IZKRParamTranslator.h"
#include "render/material/ZKREffect.h"
#include "render/material/ZKRMaterialParamConstValue.h"
#include "render/material/ZKRMaterialParamDataBlock.h"
#include "render/material/ZKRMaterialParamValue.h"
#include "render/material/ZKRMaterialTranslator.h"
#include "render/material/ZKRMaterialTranslatorFactory.h"
#include "render/material/ZKRMaterialTranslatorLoader.h"
#include "support/NullResourceManager.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

class TranslatorTestEffect : public ZKREffect
{
public:
    // Appends a parameter after the last one; an inactive one takes no effect.
    void addParam(char const* semantic, unsigned int size, bool active = true)
    {
        mParams.push_back(std::make_unique<Param>(semantic, mBytes.size(), size, active));
        mBytes.resize(mBytes.size() + size);
    }
    ZKRMaterialParamDataBlock block() { return {mBytes.data(), static_cast<unsigned int>(mBytes.size())}; }
    // The parameter's bytes in the block.
    template <class T> std::vector<T> values(char const* semantic)
    {
        RALEffectParamInfo const* param = getParamInfo(getParamHandle(RALEffectSemantic(semantic)));
        std::vector<T> out(param->getSize() / sizeof(T));
        std::memcpy(out.data(), mBytes.data() + param->getOffset(), out.size() * sizeof(T));
        return out;
    }
    std::vector<unsigned char>& bytes() { return mBytes; }

    unsigned int getParamHandle(RALEffectSemantic const& semantic) const override
    {
        for (unsigned int i = 0; i < mParams.size(); ++i)
        {
            if (mParams[i]->getSemantic() == semantic)
            {
                return i;
            }
        }
        return ~0u;
    }
    RALEffectParamInfo const* getParamInfo(unsigned int handle) const override
    {
        return handle < mParams.size() ? mParams[handle].get() : nullptr;
    }
    bool failedToLoad() const override { return false; }
    bool isAlphaSort() const override { return false; }
    unsigned int begin() override { return 1; }
    void beginPass(unsigned int) override {}
    void endPass() override {}
    void end() override {}
    void render(IRALDevice&, ZKRGeometryData*, ZKUTransform const*) override {}

private:
    class Param : public RALEffectParamInfoWii
    {
    public:
        Param(char const* semantic, std::size_t offset, unsigned int size, bool active)
            : RALEffectParamInfoWii(semantic, static_cast<unsigned int>(offset), size)
        {
            mActive = active;
        }
    };

    std::vector<std::unique_ptr<Param>> mParams;
    std::vector<unsigned char> mBytes;
};

class TranslatorTest : public XMLTest
{
protected:
    TranslatorTest();

    // The translator the loader makes of the text.
    ZKURefCountedPtr<ZKRMaterialTranslator> load(std::string const& text);
    // The translator of the element, wrapped in a root.
    ZKURefCountedPtr<ZKRMaterialTranslator> loadElements(std::string const& elements)
    {
        return load("<Translators>" + elements + "</Translators>");
    }

    static void apply(IZKRParamTranslator const& translator, ZKRMaterialParamDataBlock const& block,
                      void const* bytes, unsigned int size)
    {
        translator.applyParam(RALEffectSemantic(), ZKRMaterialParamConstValue{bytes, size}, block);
    }
    template <class T>
    static void apply(IZKRParamTranslator const& translator, ZKRMaterialParamDataBlock const& block,
                      std::vector<T> const& values)
    {
        apply(translator, block, values.data(), static_cast<unsigned int>(values.size() * sizeof(T)));
    }

    RALStringToEnumConverterWii mConverter;
    ZKRMaterialTranslatorLoader mLoader;
    ZKRMaterialTranslatorFactory mFactory;
    NullResourceManager mManager;
    TranslatorTestEffect mEffect;
};

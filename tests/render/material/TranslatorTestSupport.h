#pragma once
// An effect of named parameters laid out one after the other in a block of its own, and the
// translator loader with every kind of translator, reading translator text.
#include "core/message/ZKUMessageManager.h"
#include "core/xml/XMLTestSupport.h"
#include "core/xml/ZKUXMLAllocatorSingletonSetter.h"
#include "core/xml/ZKUXMLPoolAllocator.h"
#include "render/FakeRALDevice.h"
#include "render/device/effect/RALStringToEnumConverterWii.h"
#include "render/material/FakeRALEffect.h"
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

// The message bus an effect subscribes to, made before the effect and gone after it.
class TranslatorTestBus
{
protected:
    TranslatorTestBus() { IZKUMessageHandler::setMessageManager(&mBus); }
    ~TranslatorTestBus() { IZKUMessageHandler::setMessageManager(nullptr); }

    ZKUMessageManager mBus;
    std::vector<std::string> mLog;
};

class TranslatorTestEffect : private TranslatorTestBus, public ZKREffect
{
public:
    TranslatorTestEffect() : ZKREffect(ZKUResourceName(u"effects/translator.xml"))
    {
        FakeRALDevice device;
        device.effect = mpDevice = new FakeRALEffect(mLog);
        createRALEffect(device);
    }
    // Appends a parameter after the last one; an inactive one takes no effect.
    void addParam(char const* semantic, unsigned int size, bool active = true)
    {
        mpDevice->param(semantic, size);
        mpDevice->paramAt(mpDevice->getNumParams() - 1).setActive(active);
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

private:
    FakeRALEffect* mpDevice;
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

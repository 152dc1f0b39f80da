// Reads the bytes as a material translator file with every kind of parameter translator, clones
// it, and sends values of every size through each translator it holds, unlinked and into a block,
// reading each back into buffers of every size.
#include "BytesFile.h"
#include "core/xml/ZKUXMLAllocatorSingletonSetter.h"
#include "core/xml/ZKUXMLPoolAllocator.h"
#include "render/device/effect/RALStringToEnumConverterWii.h"
#include "render/material/IZKRParamTranslator.h"
#include "render/material/ZKRMaterialParamConstValue.h"
#include "render/material/ZKRMaterialParamDataBlock.h"
#include "render/material/ZKRMaterialParamValue.h"
#include "render/material/ZKRMaterialTranslator.h"
#include "render/material/ZKRMaterialTranslatorFactory.h"
#include "render/material/ZKRMaterialTranslatorLoader.h"
#include "support/NullResourceManager.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace
{
// Sends one semantic through a translator at nine value sizes. Results are dropped; what matters
// is that each call copes with the size it is given.
void exercise(IZKRParamTranslator const& translator, RALEffectSemantic const& semantic)
{
    std::vector<unsigned char> block(256, 0x5A);
    ZKRMaterialParamDataBlock const data{block.data(), static_cast<unsigned int>(block.size())};
    std::vector<unsigned char> bytes(80, 0x3F);
    // No size may exceed the 80 bytes held above, since the same buffer backs both the value
    // written and the value read back. What one round reads back is therefore the input of the
    // next.
    for (unsigned int size : {0u, 1u, 4u, 8u, 15u, 16u, 63u, 64u, 80u})
    {
        translator.applyParam(semantic, ZKRMaterialParamConstValue{bytes.data(), size}, data);
        ZKRMaterialParamValue value{bytes.data(), size};
        translator.getParamValue(semantic, value, data);
    }
    translator.isActive(semantic);
    translator.getSize(semantic);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    static auto* const sAllocator = new ZKUXMLPoolAllocator<8, 1, 1, 2, 8, 16>();
    static RALStringToEnumConverterWii const sConverter;
    // Built once, on the first input. The lambda captures nothing and can still name sConverter
    // because that is static, which also keeps the converter alive as long as the loader that was
    // given it.
    static auto* const sLoader = []
    {
        auto* loader = new ZKRMaterialTranslatorLoader();
        loader->addParamTranslatorLoaders(sConverter);
        return loader;
    }();
    // Must stand before the load, which parses XML and needs the allocator in place.
    ZKUXMLAllocatorSingletonSetter const setter(sAllocator);

    BytesFile file(data, size);
    ZKRMaterialTranslatorFactory factory;
    NullResourceManager manager;
    ZKURefCountedConstPtr<IZKUResource> const loaded =
        sLoader->load(ZKUResourceName(u"Effects/Fuzz.trn"), file, factory, manager, kAllocBucketGeneral);
    // A cast of null gives null, so the one test below covers both a failed load and a resource of
    // another type.
    auto const* const translator = dynamic_cast<IZKRMaterialTranslator const*>(loaded.get());
    if (translator == nullptr)
    {
        return 0;
    }
    // From here on only the clone is used, so its semantics and translators are the ones
    // exercised.
    ZKURefCountedPtr<IZKRMaterialTranslator> const copy = translator->clone();
    IZKRMaterialTranslator::SemanticSet semantics;
    copy->getParamSemantics(semantics);
    for (RALEffectSemantic const& semantic : semantics)
    {
        exercise(*copy->getTranslatorForSemantic(semantic), semantic);
    }
    return 0;
}

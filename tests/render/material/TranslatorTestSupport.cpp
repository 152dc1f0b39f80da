/*
 * Builds translators from text held in memory, once the constructor has registered the parameter
 * translator loaders.
 */
#include "render/material/TranslatorTestSupport.h"

TranslatorTest::TranslatorTest()
{
    mLoader.addParamTranslatorLoaders(mConverter);
}

ZKURefCountedPtr<ZKRMaterialTranslator> TranslatorTest::load(std::string const& text)
{
    MemoryFile file(text);
    ZKURefCountedConstPtr<IZKUResource> const loaded =
        mLoader.load(ZKUResourceName(u"Effects/Test.trn"), file, mFactory, mManager, kAllocBucketGeneral);
    // Null if the text did not load.
    return const_cast<ZKRMaterialTranslator*>(dynamic_cast<ZKRMaterialTranslator const*>(loaded.get()));
}

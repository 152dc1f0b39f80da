#include "render/material/TranslatorTestSupport.h"

#include "render/material/ZKRBlurUVTranslatorLoader.h"
#include "render/material/ZKRBoolSetTranslatorLoader.h"
#include "render/material/ZKRColorParamTranslatorLoader.h"
#include "render/material/ZKRDwordSetTranslatorLoader.h"
#include "render/material/ZKRLightrigParamTranslatorLoader.h"
#include "render/material/ZKRMultiBlurUVTranslatorLoader.h"
#include "render/material/ZKRPassThroughParamTranslatorLoader.h"

TranslatorTest::TranslatorTest()
{
    ZKRParamTranslatorFactory& factory = mLoader.getParamTranslatorFactory();
    factory.addParamTranslatorLoader(new ZKRPassThroughParamTranslatorLoader());
    factory.addParamTranslatorLoader(new ZKRBoolSetTranslatorLoader(mConverter));
    factory.addParamTranslatorLoader(new ZKRDwordSetTranslatorLoader(mConverter));
    factory.addParamTranslatorLoader(new ZKRLightrigParamTranslatorLoader());
    factory.addParamTranslatorLoader(new ZKRColorParamTranslatorLoader());
    factory.addParamTranslatorLoader(new ZKRBlurUVTranslatorLoader());
    factory.addParamTranslatorLoader(new ZKRMultiBlurUVTranslatorLoader());
}

ZKURefCountedPtr<ZKRMaterialTranslator> TranslatorTest::load(std::string const& text)
{
    MemoryFile file(text);
    ZKURefCountedConstPtr<IZKUResource> const loaded =
        mLoader.load(ZKUResourceName(u"Effects/Test.trn"), file, mFactory, mManager, kAllocBucketGeneral);
    return const_cast<ZKRMaterialTranslator*>(dynamic_cast<ZKRMaterialTranslator const*>(loaded.get()));
}

#pragma once
#include "core/file/IZKUResourceFactory.h"

// Makes the empty material translators that the translator loader fills.
class ZKRMaterialTranslatorFactory : public IZKUResourceFactory
{
public:
    ZKURefCountedPtr<IZKUResource> create(ZKUResourceName const& name, eAllocBucket bucket) override;
};

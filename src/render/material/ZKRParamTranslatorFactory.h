#pragma once
#include "core/memory/ZKAllocator.h"

#include <vector>

class IZKRMaterialTranslator;
class IZKRParamTranslatorLoader;
class ZKUXMLNode;

// Hands each translator element to the first loader, in the order added, that accepts its param
// type.
class ZKRParamTranslatorFactory
{
public:
    ZKRParamTranslatorFactory() = default;
    ZKRParamTranslatorFactory(ZKRParamTranslatorFactory const&) = delete;
    ZKRParamTranslatorFactory& operator=(ZKRParamTranslatorFactory const&) = delete;
    ~ZKRParamTranslatorFactory();

    // Takes the loader over; null is ignored.
    void addParamTranslatorLoader(IZKRParamTranslatorLoader* loader);
    // An element without a param type, or of one no loader accepts, is passed over.
    void createParamTranslator(ZKUXMLNode const& element, IZKRMaterialTranslator& target) const;

private:
    std::vector<IZKRParamTranslatorLoader*,
                ZKAllocator<IZKRParamTranslatorLoader*, static_cast<eAllocBucket>(13)>>
        mLoaders;
};

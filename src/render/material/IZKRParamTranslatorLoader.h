#pragma once
#include "core/memory/ZKAllocator.h"
#include "core/string/ZKStringToken.h"
#include "render/device/RALEffectSemantic.h"

#include <vector>

class IZKRMaterialTranslator;
class ZKUXMLNode;

// Reads the translator elements of the param types it accepts.
class IZKRParamTranslatorLoader
{
public:
    // Attributes common to the elements of every kind.
    static ZKStringToken const kParamTypeAttrib;
    static ZKStringToken const kMetaSemanticAttrib;
    static ZKStringToken const kPlatformSemanticAttrib;

    virtual ~IZKRParamTranslatorLoader() = default;
    // Stores the element's translator in target, or nothing when the element lacks what its kind
    // needs.
    virtual void createParamTranslator(ZKUXMLNode const& element, IZKRMaterialTranslator& target) const = 0;

    void addSupportedParamType(ZKStringToken const& paramType) { mParamTypes.push_back(paramType); }
    // Exact, case-sensitive.
    bool canLoadParam(ZKStringToken const& paramType) const;

protected:
    // The attribute as a semantic; missing or empty gives the null semantic.
    static RALEffectSemantic readSemantic(ZKUXMLNode const& element, ZKStringToken const& attribute);

private:
    std::vector<ZKStringToken, ZKAllocator<ZKStringToken, static_cast<eAllocBucket>(13)>> mParamTypes;
};

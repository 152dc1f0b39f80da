#pragma once
#include "property/value/ZKUMapImpl.h"
#include "render/device/RALEffectSemantic.h"

#include <vector>

class RALEffectParamInfo;

// An effect's parameter infos in the order added, with an index by semantic. A semantic added twice
// keeps both infos; look-ups find the later.
class RALParamInfoListWii
{
public:
    RALParamInfoListWii() = default;
    ~RALParamInfoListWii();
    RALParamInfoListWii(RALParamInfoListWii const&) = delete;
    RALParamInfoListWii& operator=(RALParamInfoListWii const&) = delete;

    // Takes ownership.
    void addParamInfo(RALEffectParamInfo* info);
    unsigned int size() const { return static_cast<unsigned int>(mInfos.size()); }
    RALEffectParamInfo* operator[](unsigned int i) const { return mInfos[i]; }
    // Null when absent; otherwise index receives its position.
    RALEffectParamInfo* find(RALEffectSemantic const& semantic, unsigned int* index) const;

private:
    std::vector<RALEffectParamInfo*> mInfos;
    ZKUMapImpl<RALEffectSemantic, unsigned int, eAllocBucket(41)> mIndex;
};

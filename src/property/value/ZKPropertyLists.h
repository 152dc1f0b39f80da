#pragma once
#include "core/memory/ZKAllocator.h"
#include "property/keys/ZKBlendSpaceIDTypes.h"

#include <vector>

// The payloads of the list types. Each is one type in the XML form, the binary form and the live
// values alike, so a list keeps its content whichever form it passes through.
using ZKPropertyIntList = std::vector<int, ZKAllocator<int, kAllocBucketGeneral>>;
using ZKPropertyFloatList = std::vector<float, ZKAllocator<float, kAllocBucketInput>>;
// "eBlendSpaceIDList" and "ListOfFloatLists".
using ZKPropertyBlendSpaceIDList =
    std::vector<ZKBlendSpaceIDTypes::eBlendSpaces,
                ZKAllocator<ZKBlendSpaceIDTypes::eBlendSpaces, static_cast<eAllocBucket>(28)>>;
using ZKPropertyListOfFloatLists =
    std::vector<ZKPropertyFloatList, ZKAllocator<ZKPropertyFloatList, static_cast<eAllocBucket>(28)>>;

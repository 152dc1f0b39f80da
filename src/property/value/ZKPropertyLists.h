#pragma once
#include "core/memory/ZKAllocator.h"

#include <vector>

// The payloads of "IntList" and "FloatList" values. Each is one type in the XML form, the binary
// form and the live values alike, so a list keeps its numbers whichever form it passes through.
using ZKPropertyIntList = std::vector<int, ZKAllocator<int, kAllocBucketGeneral>>;
using ZKPropertyFloatList = std::vector<float, ZKAllocator<float, kAllocBucketInput>>;

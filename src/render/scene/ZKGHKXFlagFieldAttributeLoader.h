#pragma once
#include "core/memory/ZKAllocator.h"

#include <vector>

struct hkxNode;

// Reads an int attribute of a scene node as a set of small numbers (hidden types, camera hide
// lists): bit n set stands for n, for bits 0 to 3.
class ZKGHKXFlagFieldAttributeLoader
{
public:
    using Field = std::vector<int, ZKAllocator<int, kAllocBucketGeneral>>;

    // Appends, in rising order, the numbers of the set bits 0-3 of the int attribute of the node
    // under root whose object is the object; appends nothing without that node or attribute.
    void loadFieldFromAttribute(hkxNode* root, void* object, char const* attributeName, Field& out) const;
};

#pragma once
#include "hkbase/hkBaseTypes.h"

struct hkxAttributeGroup;

// Attribute groups of a node, material or user-channel info, looked up by name (exact).
struct hkxAttributeHolder
{
    hkxAttributeGroup** m_attributeGroups = nullptr;
    hkInt32 m_numAttributeGroups = 0;

    hkxAttributeGroup const* findAttributeGroupByName(char const* name) const;
    // The first attribute of that name in any group, groups in order, or null.
    hkVariant const* findAttributeVariantByName(char const* name) const;
};

#pragma once
#include "hkbase/hkBaseTypes.h"
#include "physkit/hkxAttribute.h"

// Named attributes gathered under one name.
struct hkxAttributeGroup
{
    char const* m_name = nullptr;
    hkxAttribute* m_attributes = nullptr;
    hkInt32 m_numAttributes = 0;

    // The value of the first attribute of that name, or null.
    hkVariant const* findAttributeVariantByName(char const* name) const;
};

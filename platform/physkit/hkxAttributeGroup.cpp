/*
 * Scans a group's attributes in array order and returns a pointer into the group's own storage,
 * not a copy.
 */
#include "physkit/hkxAttributeGroup.h"

#include "physkit/hkString.h"
#include "physkit/hkxAttribute.h"

hkVariant const* hkxAttributeGroup::findAttributeVariantByName(char const* name) const
{
    for (int i = 0; i < m_numAttributes; ++i)
        if (hkString::strCmp(m_attributes[i].m_name, name) == 0)
            return &m_attributes[i].m_value;
    return nullptr;
}

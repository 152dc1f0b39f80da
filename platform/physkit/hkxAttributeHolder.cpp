/*
 * Searches an array of group pointers in two ways: one lookup matches the group's own name, the
 * other ignores group names and asks each group in turn until one yields a value.
 */
#include "physkit/hkxAttributeHolder.h"

#include "physkit/hkString.h"
#include "physkit/hkxAttributeGroup.h"

hkxAttributeGroup const* hkxAttributeHolder::findAttributeGroupByName(char const* name) const
{
    for (int i = 0; i < m_numAttributeGroups; ++i)
        if (hkString::strCmp(m_attributeGroups[i]->m_name, name) == 0)
            return m_attributeGroups[i];
    return nullptr;
}

hkVariant const* hkxAttributeHolder::findAttributeVariantByName(char const* name) const
{
    for (int i = 0; i < m_numAttributeGroups; ++i)
        if (hkVariant const* found = m_attributeGroups[i]->findAttributeVariantByName(name))
            return found;
    return nullptr;
}

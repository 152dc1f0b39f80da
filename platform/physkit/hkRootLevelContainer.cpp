/*
 * Searches a file's root objects by exact class name.
 */
#include "physkit/hkRootLevelContainer.h"

#include "physkit/hkClass.h"
#include "physkit/hkString.h"

void* hkRootLevelContainer::findObjectByType(char const* typeName, void const* prevObject) const
{
    int i = 0;
    if (prevObject)
    {
        while (i < m_numNamedVariants && m_namedVariants[i].m_variant.m_object != prevObject)
            ++i;
        // Steps past the match; an unknown prevObject leaves i beyond the end, so the result is
        // null.
        ++i;
    }
    for (; i < m_numNamedVariants; ++i)
    {
        hkVariant const& v = m_namedVariants[i].m_variant;
        if (v.m_class && hkString::strCmp(v.m_class->getName(), typeName) == 0)
            return v.m_object;
    }
    return nullptr;
}

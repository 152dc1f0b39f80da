/*
 * Finds an attribute's value by scanning for its name; the first match wins, and a null name
 * matches nothing.
 */
#include "physkit/hkCustomAttributes.h"

#include "physkit/hkString.h"

void const* hkCustomAttributes::getAttribute(char const* name) const
{
    for (int i = 0; name && i < m_numAttributes; ++i)
        if (hkString::strCmp(m_attributes[i].m_name, name) == 0)
            return m_attributes[i].m_value;
    return nullptr;
}

#include "physkit/hkClass.h"

#include "physkit/hkString.h"

hkClassMember const* hkClass::getMemberByName(char const* name) const
{
    for (int i = 0; i < m_numMembers; ++i)
        if (hkString::strCmp(m_members[i].m_name, name) == 0)
            return &m_members[i];
    return nullptr;
}

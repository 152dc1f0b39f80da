/*
 * Answers questions about a stored class by scanning its declared tables and, for inherited
 * members and ancestry, following the parent links up to null. Combined member indices count the
 * topmost ancestor's members first.
 */
#include "physkit/hkClass.h"

#include "physkit/hkClassEnum.h"
#include "physkit/hkString.h"

hkClassMember const* hkClass::getMemberByName(char const* name) const
{
    for (int i = 0; i < m_numMembers; ++i)
        if (hkString::strCmp(m_members[i].m_name, name) == 0)
            return &m_members[i];
    return nullptr;
}

int hkClass::getNumMembers() const
{
    return (m_parent ? m_parent->getNumMembers() : 0) + m_numMembers;
}

hkClassMember const& hkClass::getMember(int i) const
{
    int const inherited = m_parent ? m_parent->getNumMembers() : 0;
    // With 3 inherited and 2 declared members, index 1 goes to the parent and index 4 gives
    // m_members[1]. The index is not range-checked.
    return i < inherited ? m_parent->getMember(i) : m_members[i - inherited];
}

hkClassMember const* hkClass::getMemberByNameIncludingParents(char const* name) const
{
    // The search starts at this class, so a redeclared name hides the ancestor's.
    for (hkClass const* klass = this; klass; klass = klass->m_parent)
        if (hkClassMember const* member = klass->getMemberByName(name))
            return member;
    return nullptr;
}

hkClassEnum const* hkClass::getDeclaredEnumByName(char const* name) const
{
    for (int i = 0; name && i < m_numEnums; ++i)
        if (hkString::strCmp(m_enums[i].getName(), name) == 0)
            return &m_enums[i];
    return nullptr;
}

void const* hkClass::getDeclaredDefault(int i) const
{
    // Offset 0 is a valid default; only a negative one means none.
    if (!m_defaults || !m_defaultOffsets || i < 0 || i >= m_numMembers || m_defaultOffsets[i] < 0)
        return nullptr;
    return static_cast<char const*>(m_defaults) + m_defaultOffsets[i];
}

bool hkClass::isSuperClass(hkClass const& other) const
{
    for (hkClass const* klass = &other; klass; klass = klass->m_parent)
        if (klass == this)
            return true;
    return false;
}

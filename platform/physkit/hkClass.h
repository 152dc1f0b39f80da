#pragma once
#include "physkit/hkClassMember.h"

// What the kit knows of a stored class: its name, record size and members.
class hkClass
{
public:
    // Constant-initialised, so records defined at namespace scope are ready before any start-up
    // code runs.
    constexpr hkClass(char const* name, hkClass const* parent, int objectSize, hkClassMember const* members,
                      int numMembers, int flags = 0, int version = 0)
        : m_name(name), m_parent(parent), m_objectSize(objectSize), m_members(members),
          m_numMembers(numMembers), m_flags(flags), m_version(version)
    {
    }

    char const* getName() const { return m_name; }
    hkClass const* getParent() const { return m_parent; }
    int getObjectSize() const { return m_objectSize; }
    int getNumDeclaredMembers() const { return m_numMembers; }
    hkClassMember const& getDeclaredMember(int i) const { return m_members[i]; }
    // The member of that name, or null.
    hkClassMember const* getMemberByName(char const* name) const;
    int getFlags() const { return m_flags; }
    int getDescribedVersion() const { return m_version; }

private:
    char const* m_name;
    hkClass const* m_parent;
    int m_objectSize;
    hkClassMember const* m_members;
    int m_numMembers;
    int m_flags;
    int m_version;
};

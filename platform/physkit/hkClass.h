#pragma once
#include "physkit/hkClassEnum.h"
#include "physkit/hkClassMember.h"

class hkCustomAttributes;

// What the kit knows of a stored class: its name, record size and members, its enumerations and
// attributes, whether its objects carry a virtual table, and its default record: a record of the
// class's defaults with, per declared member, the offset of the member's default in it (-1: no
// default, the member starts at zero).
class hkClass
{
public:
    // Constant-initialised, so records defined at namespace scope are ready before any start-up
    // code runs.
    constexpr hkClass(char const* name, hkClass const* parent, int objectSize, hkClassMember const* members,
                      int numMembers, int flags = 0, int version = 0, hkClassEnum const* enums = nullptr,
                      int numEnums = 0, void const* defaults = nullptr, int const* defaultOffsets = nullptr,
                      hkCustomAttributes const* attributes = nullptr, bool hasVtable = false)
        : m_name(name), m_parent(parent), m_objectSize(objectSize), m_members(members),
          m_numMembers(numMembers), m_flags(flags), m_version(version), m_enums(enums), m_numEnums(numEnums),
          m_defaults(defaults), m_defaultOffsets(defaultOffsets), m_attributes(attributes), m_hasVtable(hasVtable)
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

    // The members of the parents first, then the declared ones.
    int getNumMembers() const;
    hkClassMember const& getMember(int i) const;
    // Searching the parents too; null when none has the name.
    hkClassMember const* getMemberByNameIncludingParents(char const* name) const;
    int getNumDeclaredEnums() const { return m_numEnums; }
    hkClassEnum const& getDeclaredEnum(int i) const { return m_enums[i]; }
    hkClassEnum const* getDeclaredEnumByName(char const* name) const;
    // The declared member's default, or null when it has none.
    void const* getDeclaredDefault(int i) const;
    hkCustomAttributes const* getAttributes() const { return m_attributes; }
    bool hasVtable() const { return m_hasVtable; }
    // Whether this class is other or one of its ancestors.
    bool isSuperClass(hkClass const& other) const;

private:
    char const* m_name;
    hkClass const* m_parent;
    int m_objectSize;
    hkClassMember const* m_members;
    int m_numMembers;
    int m_flags;
    int m_version;
    hkClassEnum const* m_enums;
    int m_numEnums;
    void const* m_defaults;
    int const* m_defaultOffsets;
    hkCustomAttributes const* m_attributes;
    bool m_hasVtable;
};

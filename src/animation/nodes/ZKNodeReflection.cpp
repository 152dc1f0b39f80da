/*
 * Copies a node's authored settings to another object by walking its class record and copying raw
 * bytes at each member's offset. Base-class settings are assigned by hand first, since the walk
 * covers the members that the given record itself declares.
 */
#include "animation/nodes/ZKNodeReflection.h"

#include "behaviour/hkbModifier.h"
#include "hkbase/hkVector4.h"
#include "physkit/hkClass.h"

#include <cstring>

void ZKNodeReflection::copySettings(hkbModifier const& from, hkbModifier& to, hkClass const& klass)
{
    to.setName(from.getName());
    to.m_enable = from.m_enable;
    to.m_variableBindings = from.m_variableBindings;
    copyAuthoredMembers(&from, &to, klass);
}

// Both objects must have the layout that klass describes, because offsets are applied to the two
// addresses unchecked.
void ZKNodeReflection::copyAuthoredMembers(void const* from, void* to, hkClass const& klass)
{
    for (int i = 0; i < klass.getNumDeclaredMembers(); ++i)
    {
        hkClassMember const& member = klass.getDeclaredMember(i);
        if (member.getFlags() & hkClassMember::SERIALIZE_IGNORED)
            continue;
        std::size_t size = 0;
        switch (member.getType())
        {
        case hkClassMember::TYPE_BOOL:
        case hkClassMember::TYPE_INT8:
            size = 1;
            break;
        case hkClassMember::TYPE_INT16:
            size = 2;
            break;
        case hkClassMember::TYPE_INT32:
        case hkClassMember::TYPE_UINT32:
        case hkClassMember::TYPE_REAL:
            size = 4;
            break;
        case hkClassMember::TYPE_VECTOR4:
            size = sizeof(hkVector4);
            break;
        // Other types, such as pointers and arrays, must not be copied bytewise; the caller
        // handles those itself, as ZKPickBestGenerator::clone does with its children.
        default:
            continue;
        }
        std::memcpy(static_cast<unsigned char*>(to) + member.getOffset(),
                    static_cast<unsigned char const*>(from) + member.getOffset(), size);
    }
}

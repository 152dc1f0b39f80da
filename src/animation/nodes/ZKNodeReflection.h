#pragma once
#include "behaviour/hkbRoleAttribute.h"
#include "physkit/hkCustomAttributes.h"

class hkClass;
class hkbModifier;

#include <new>

// What the reflection records of the engine's node classes share: the role attributes of their
// members and the hooks the kit calls on objects it loads (made in storage of the class's size,
// members filled after).
struct ZKNodeReflection
{
    static constexpr hkbRoleAttribute kBoneIndexRole = {hkbRoleAttribute::ROLE_BONE_INDEX,
                                                        hkbRoleAttribute::FLAG_NONE};
    static constexpr hkbRoleAttribute kEventIdRole = {hkbRoleAttribute::ROLE_EVENT_ID,
                                                      hkbRoleAttribute::FLAG_NONE};
    static constexpr hkbRoleAttribute kOutputRole = {hkbRoleAttribute::ROLE_DEFAULT,
                                                     hkbRoleAttribute::FLAG_OUTPUT};
    static constexpr hkbRoleAttribute kNotVariableRole = {hkbRoleAttribute::ROLE_DEFAULT,
                                                          hkbRoleAttribute::FLAG_NOT_VARIABLE};
    static constexpr hkbRoleAttribute kPlainRole = {hkbRoleAttribute::ROLE_DEFAULT,
                                                    hkbRoleAttribute::FLAG_NONE};

    static constexpr hkCustomAttributes::Attribute kBoneIndexList[] = {
        {"hkb.RoleAttribute", &kBoneIndexRole}};
    static constexpr hkCustomAttributes::Attribute kEventIdList[] = {{"hkb.RoleAttribute", &kEventIdRole}};
    static constexpr hkCustomAttributes::Attribute kOutputList[] = {{"hkb.RoleAttribute", &kOutputRole}};
    static constexpr hkCustomAttributes::Attribute kNotVariableList[] = {
        {"hkb.RoleAttribute", &kNotVariableRole}};
    static constexpr hkCustomAttributes::Attribute kPlainList[] = {{"hkb.RoleAttribute", &kPlainRole}};

    static constexpr hkCustomAttributes kBoneIndex = {kBoneIndexList, 1};
    static constexpr hkCustomAttributes kEventId = {kEventIdList, 1};
    static constexpr hkCustomAttributes kOutput = {kOutputList, 1};
    static constexpr hkCustomAttributes kNotVariable = {kNotVariableList, 1};
    static constexpr hkCustomAttributes kDefaultRole = {kPlainList, 1};

    // Copies a modifier's settings to another of the same class: its name, enable flag, variable
    // bindings and every authored plain member of its record; run-time members keep the copy's own
    // fresh values.
    static void copySettings(hkbModifier const& from, hkbModifier& to, hkClass const& klass);
    // The same for the plain members of a record's object.
    static void copyAuthoredMembers(void const* from, void* to, hkClass const& klass);

    // Makes a default object of the class in the storage; nothing for null.
    template <class Node> static void finishLoadedObject(void* object, int flag)
    {
        static_cast<void>(flag);
        if (object)
            new (object) Node();
    }

    // Runs the destructor in place: the storage belongs to whoever loaded the object.
    template <class Node> static void cleanupLoadedObject(void* object)
    {
        static_cast<Node*>(object)->~Node();
    }
};

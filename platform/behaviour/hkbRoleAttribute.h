#pragma once
#include "hkbase/hkBaseTypes.h"

// "hkb.RoleAttribute": what a behaviour node's member stands for and how a graph may bind it.
struct hkbRoleAttribute
{
    enum Role
    {
        ROLE_DEFAULT = 0,
        ROLE_TIME = 2,
        ROLE_POSITION = 3,
        ROLE_BONE_INDEX = 5,
    };
    enum RoleFlags
    {
        FLAG_NONE = 0,
        FLAG_RAGDOLL = 1,
        FLAG_NOT_VARIABLE = 16,
    };

    hkInt16 m_role;
    hkInt16 m_flags;
};

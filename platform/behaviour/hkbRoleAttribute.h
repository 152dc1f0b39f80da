#pragma once
#include "hkbase/hkBaseTypes.h"

// "hkb.RoleAttribute": what a behaviour node's member stands for and how a graph may bind it.
struct hkbRoleAttribute
{
    enum Role
    {
        ROLE_DEFAULT = 0,
        ROLE_TIME = 1,
        ROLE_BONE_WEIGHT_ARRAY = 2,
        ROLE_BONE_INDEX = 3,
        ROLE_POSITION = 4,
        ROLE_EVENT_ID = 5,
    };
    enum RoleFlags
    {
        FLAG_NONE = 0,
        FLAG_RAGDOLL = 1,
        // The member cannot be bound to a graph variable.
        FLAG_NOT_VARIABLE = 4,
        // The node computes the member; its value goes out to the variable bound to it.
        FLAG_OUTPUT = 16,
    };

    hkInt32 m_role;
    hkInt32 m_flags;
};

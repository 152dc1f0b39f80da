#pragma once

// Whether a body may fall asleep when it comes to rest.
class hkpRigidBodyDeactivator
{
public:
    enum DeactivatorType
    {
        DEACTIVATOR_INVALID = 0,
        DEACTIVATOR_NEVER = 1,
        DEACTIVATOR_SPATIAL = 2,
    };
};

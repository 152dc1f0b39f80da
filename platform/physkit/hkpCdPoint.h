#pragma once
#include "physkit/hkContactPoint.h"

class hkpCollidable;

// A point between the queried collidable A and another, B; the normal points from B to A.
struct hkpCdPoint
{
    hkContactPoint m_contact;
    hkpCollidable const* m_cdBodyA = nullptr;
    hkpCollidable const* m_cdBodyB = nullptr;
};

// A kept point, naming the two collidables.
struct hkpRootCdPoint
{
    hkContactPoint m_contact;
    hkpCollidable const* m_rootCollidableA = nullptr;
    hkpCollidable const* m_rootCollidableB = nullptr;
};

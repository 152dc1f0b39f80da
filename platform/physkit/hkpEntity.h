#pragma once
#include "physkit/hkpWorldObject.h"

// A simulated world object with a unique id, which orders everything the world reports.
class hkpEntity : public hkpWorldObject
{
public:
    hkUint32 getUid() const { return m_uid; }

protected:
    explicit hkpEntity(hkpShape const* shape);

private:
    hkUint32 m_uid;
};

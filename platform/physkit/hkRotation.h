#pragma once
#include "animkit/hkQuaternion.h"
#include "physkit/hkMatrix3.h"

// An orthonormal rotation matrix.
class hkRotation : public hkMatrix3
{
public:
    void set(hkQuaternion const& q);
    // Makes the columns orthonormal again after drift (Gram-Schmidt on columns 0 and 1).
    void renormalize();
};

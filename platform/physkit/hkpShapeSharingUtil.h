#pragma once
#include <vector>

class hkpRigidBody;

// Makes bodies whose shapes are equal share one of them: spheres, boxes and capsules of the same
// sizes (and the same shape object, trivially). Other kinds stay as they are.
class hkpShapeSharingUtil
{
public:
    // Answers how many shapes were let go.
    static int shareShapes(std::vector<hkpRigidBody*> const& bodies);
};

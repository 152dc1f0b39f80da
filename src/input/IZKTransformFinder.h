#pragma once

class ZKUTransform;

// Finds a transform for something to be placed at: a cursor's point, a hit under the cursor.
class IZKTransformFinder
{
public:
    virtual ~IZKTransformFinder() = default;
    // False when there is nothing to place at; out is then left alone.
    virtual bool findTransform(ZKUTransform& out) = 0;
};

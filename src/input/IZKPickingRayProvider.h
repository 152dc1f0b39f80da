#pragma once

class ZKULineSegment;

// The camera's ray through a player's cursor.
class IZKPickingRayProvider
{
public:
    virtual ~IZKPickingRayProvider() = default;
    // False, leaving out alone, while there is no ray (no visible cursor, no camera).
    virtual bool getRay(ZKULineSegment& out) const = 0;
};

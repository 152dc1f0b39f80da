#pragma once

class IZKEntity;
class IZKGScenePhysics;

// Reads a tree's trunk radius from its scene's bodies (the climbing-radius property, key 673).
class ZKNavClimbInfoOperator
{
public:
    static constexpr unsigned int kClimbingRadiusKey = 673;

    // True for the first body whose radius is above 0; radius keeps the last value read, or -1.
    static bool getTreeRadius(IZKEntity const& entity, float& radius);
    static bool getTreeRadius(IZKGScenePhysics const& scene, float& radius);
};

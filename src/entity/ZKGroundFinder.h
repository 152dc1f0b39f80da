#pragma once

class IZKWorldRayCast;
class ZKUTransform;
class ZKUVector3;

// Drops points and transforms onto the world's static geometry.
class ZKGroundFinder
{
public:
    explicit ZKGroundFinder(IZKWorldRayCast const& rayCast) : mRayCast(rayCast) {}

    // Whether the segment from..to meets the world; fraction then the place along it (0 at from).
    bool findPointOnGround(ZKUVector3 const& from, ZKUVector3 const& to, float& fraction) const;
    // Whether there is ground within depth below the position.
    bool isOnGround(ZKUVector3 const& position, float depth) const;
    // Lowers (or raises) the translation to the ground below it, down to a height of -1; x, z and
    // the rotation stay. Without ground there the transform is left as it is.
    void moveTransformToGround(ZKUTransform& transform) const;

private:
    IZKWorldRayCast const& mRayCast;
};

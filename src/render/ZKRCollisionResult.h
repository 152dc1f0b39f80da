#pragma once

class ZKUVector2;
class ZKUVector3;

// The optional outputs of a ray pick. The caller points the fields it wants at its own storage;
// the distance points at the result's own value unless the caller redirects it. Any hit is nearer
// than the starting distance.
class ZKRCollisionResult
{
public:
    ZKRCollisionResult();
    ZKRCollisionResult(ZKRCollisionResult const&) = delete;
    ZKRCollisionResult& operator=(ZKRCollisionResult const&) = delete;

    // Whether the caller wants more than the distance.
    bool hasCollisionInfo() const;
    // Copies each value that both results point at from other into this result's storage.
    void copyResult(ZKRCollisionResult const& other);

    float* mpDistance;
    ZKUVector3* mpPosition = nullptr;
    ZKUVector3* mpNormal = nullptr;
    ZKUVector2* mpTexCoord0 = nullptr;
    ZKUVector2* mpTexCoord1 = nullptr;
    float mDistance;
};

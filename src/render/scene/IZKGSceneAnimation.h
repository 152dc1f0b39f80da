#pragma once
#include "animation/ZKRSkeleton.h"

class hkaPose;

// Makes the animation controllers of a scene's models and gives the base pose.
class IZKGSceneAnimation
{
public:
    virtual ~IZKGSceneAnimation() = default;

    // Sizes out to the number of models and fills it with the controllers made; the caller owns
    // them.
    virtual void createAnimationControllers(ZKRSkeleton::Controllers& out) = 0;
    // The pose of the last base controller made; null before any was made.
    virtual hkaPose* getBasePose() = 0;
    virtual hkaPose const* getBasePose() const = 0;
};

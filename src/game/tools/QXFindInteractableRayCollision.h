#pragma once
#include "entity/IZKRayPickOutputOperator.h"
#include "input/ZKInteractableEntityFinderOperator.h"

// Accepts a pick whose entity answers interactions of the player's current interaction mode.
class QXFindInteractableRayCollision : public IZKRayPickOutputOperator
{
public:
    explicit QXFindInteractableRayCollision(ZKInteractionModeType const& mode) : mFinder(mode) {}

    // False for a pick without a live entity.
    bool operator()(ZKRayPickOutput const& output) const override;

private:
    // Asking refills its scratch list.
    mutable ZKInteractableEntityFinderOperator mFinder;
};

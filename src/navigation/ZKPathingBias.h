#pragma once
#include "core/math/ZKUVector3.h"
#include "physics/IZKNavigationManager.h"

// What one route request asks of the search: the preferred terrain and how strongly, the animal's
// size and facing, and whether the route reserves its shapes.
struct ZKPathingBias
{
    // Shapes of another type than the preferred one cost a quarter.
    static constexpr int kModeQuarterOtherType = 2;

    int mode = kModeQuarterOtherType;
    eNavShapeType startShapeType = kNavShapeLand;
    eNavShapeType preferredType = kNavShapeLand;
    ZKUVector3 facing;
    eNavShapeType endType = kNavShapeLand;
    float terrainPreference = 0.0f;
    int animalSize = 0;
    bool skipFacing = false;
    bool reserveShapes = true;
};

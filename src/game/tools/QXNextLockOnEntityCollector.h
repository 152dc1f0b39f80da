#pragma once
#include "core/math/ZKEntityHandle.h"
#include "core/math/ZKUVector3.h"
#include "entity/IZKEntityOperator.h"

#include <utility>
#include <vector>

// Ranks the trackable entities around the camera and names the one after the locked entity: with
// direction 1 left to right, with -1 right to left, with 0 in GUID order. Entities in front rank
// within [-1, 1] by their side of the view; entities behind continue the circle up to +-2.
class QXNextLockOnEntityCollector : public IZKEntityOperator
{
public:
    QXNextLockOnEntityCollector(ZKUVector3 const& cameraPosition, ZKUVector3 const& cameraDirection, int direction,
                                ZKEntityHandle const& locked);

    // Collects an entity that carries "CameraTracking"; always true.
    bool operateOnEnt(IZKEntity& entity) override;
    // Null when nothing was collected. Without the locked entity among the collected the second
    // (the first when there is only one).
    IZKEntity* getNextEntity();
    float calculateLocationRank(ZKUVector3 const& position) const;

private:
    using Ranked = std::pair<float, IZKEntity*>;

    ZKUVector3 mCameraPosition;
    ZKUVector3 mCameraDirection;
    int mDirection;
    ZKEntityHandle mLocked;
    std::vector<Ranked> mRanked;
    Ranked mLockedPair{0.0f, nullptr};
};

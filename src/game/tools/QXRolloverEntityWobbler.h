#pragma once
#include "entity/IZKRayPickOutputFinder.h"
#include "input/IZKAInputHandler.h"

class ZKEntityMeshTransformModifier;
struct ZKCursorMotionInfo;

// Bends the meshes of an entity marked "RolloverMeshTransformModified" that a fast pointer sweep
// (above 10000 px^2/s) crosses: along the sweep, by the factor times the speed. What becomes of
// the bend afterwards is the modifier's business.
class QXRolloverEntityWobbler : public IZKAInputHandler
{
public:
    static constexpr float kMinimumSpeed = 10000.0f;

    QXRolloverEntityWobbler(ZKCursorMotionInfo const& motion, IZKRayPickOutputFinder const& finder,
                            ZKEntityMeshTransformModifier& modifier, float factor);

    // Not owned.
    void addRayPickAccepter(IZKRayPickOutputOperator* op);

    void activate() override {}
    void deactivate() override {}
    void update() override;

private:
    ZKCursorMotionInfo const& mMotion;
    ZKEntityMeshTransformModifier& mModifier;
    IZKRayPickOutputFinder const& mFinder;
    IZKRayPickOutputFinder::Operators mOperators;
    float mFactor;
};

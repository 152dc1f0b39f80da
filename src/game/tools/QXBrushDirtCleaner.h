#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "game/tools/IQXBrushEffectHandler.h"
#include "logic/IZKPropertyMapOperator.h"

#include <memory>

class IQXDirtRemovalCalculator;
class IZKErrorHandler;
class IZKPropertyMap;
class IZKUTimekeeper;
struct QXBrushState;

// The grooming tools' and the hose's dirt work: each frame the brush touches, the calculator's
// amount times the tool's "CleanAmount" and the frame time (clamped to -1..1) is removed from (or,
// negative, painted onto) the target's dirt in a disc of "CleanRadius" at the brush's texture
// coordinate, and the tool's "DirtCleanReactions" run on what happened.
class QXBrushDirtCleaner : public IQXBrushEffectHandler
{
public:
    // Null, reported to errors, when the configuration lacks "CleanAmount" or "CleanRadius" (their
    // values are read live) or there is no calculator; otherwise owns the calculator.
    static QXBrushDirtCleaner* create(QXBrushState const& brush, IZKUTimekeeper const& time,
                                      IQXDirtRemovalCalculator* calculator, ZKURefCountedPtr<IZKPropertyMap> config,
                                      IZKErrorHandler& errors);
    ~QXBrushDirtCleaner() override;

    void handleBrushAddedToWorld() override {}
    void handleBrushRemovedFromWorld() override {}
    void handleTargetChanged() override {}
    void update() override;
    float calcDirtRemovalAmmount() const;
    // The bytes of dirt removed (negative amounts: added); 0 without a target that has a cleaner.
    int modifyDirtAmount(float amount);
    void triggerDirtCleanReactions(float amountRemoved, float amountTried);

private:
    QXBrushDirtCleaner(QXBrushState const& brush, IZKUTimekeeper const& time, IQXDirtRemovalCalculator* calculator,
                       ZKURefCountedPtr<IZKPropertyMap> config, float const& cleanAmount, float const& cleanRadius);

    QXBrushState const& mBrush;
    IZKUTimekeeper const& mTime;
    // Keeps the live values below.
    ZKURefCountedPtr<IZKPropertyMap> mpConfig;
    float const& mCleanAmount;
    float const& mCleanRadius;
    ZKURefCountedPtr<IZKPropertyMapOperator> mpReaction;
    ZKURefCountedPtr<IZKPropertyMap> mpReactionParameters;
    std::unique_ptr<IQXDirtRemovalCalculator> mpCalculator;
};

#pragma once
#include "core/memory/ZKAllocator.h"
#include "game/tools/QXBrushState.h"
#include "input/IZKAInputHandler.h"
#include "input/ZKInputCommandInterpreter.h"

#include <vector>

class IIALInputState;
class IQXBrushEffectHandler;
class IQXBrushPositioner;
class IQXBrushPositionerFactory;
class QXClosestEntityUnderCursorFinder;

// A care tool that touches an animal's body: each frame its positioner finds the groomable entity
// under the pointer and places the brush on it (while the action button is held) or in front of
// the camera, then its effect handlers act on the brush state in the order the tool added them.
// Target changes reach every effect before that frame's update.
class QXBrushHandler : public IZKAInputHandler
{
public:
    QXBrushHandler(IQXBrushPositionerFactory const& positioners, IIALInputState const& state,
                   QXBrushState::BrushType type, ZKCursorMotionInfo const& motion,
                   QXClosestEntityUnderCursorFinder const& finder);
    // The positioner, then the effects in list order.
    ~QXBrushHandler() override;
    QXBrushHandler(QXBrushHandler const&) = delete;
    QXBrushHandler& operator=(QXBrushHandler const&) = delete;

    void activate() override;
    void deactivate() override;
    void update() override;
    void updateBrushEffects();
    void notifyHandlersOfTargetChange();
    QXBrushState const& getBrushState() const { return mBrush; }

protected:
    static constexpr eAllocBucket kAllocBucket = static_cast<eAllocBucket>(13);
    // Owned from now on; told of the brush after those added before it.
    void addEffectHandler(IQXBrushEffectHandler* effect);
    QXBrushState& brushState() { return mBrush; }
    IIALInputState const& getInputState() const { return mState; }

private:
    IIALInputState const& mState;
    ZKInputCommandInterpreter mCommands;
    QXBrushState mBrush;
    std::vector<IQXBrushEffectHandler*, ZKAllocator<IQXBrushEffectHandler*, kAllocBucket>> mEffects;
    IQXBrushPositioner* mpPositioner;
};

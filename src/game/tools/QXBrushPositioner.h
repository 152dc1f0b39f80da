#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "entity/render/IZKEntityRayPicker.h"
#include "game/tools/IQXBrushPositioner.h"
#include "game/tools/QXBrushDestinationApplier.h"
#include "game/tools/QXBrushDestinationDecider.h"
#include "game/tools/QXClosestEntityUnderCursorFinder.h"
#include "game/tools/QXIsGroomableOperator.h"

class IIALInputState;
class IZKEntity;
class IZKEntityRayPickerFactory;
class IZKRCameraMgr;
class IZKUTimekeeper;
class ZKUColor;
struct QXBrushState;

// Each frame: the nearest groomable entity under the pointer becomes the brush's target; the brush
// rests on it where the pointer's ray meets it while the action is held, else floats; the colour of
// the target's sensitivity map under the brush is read. At most one ray test against the target
// and one texel read a frame.
class QXBrushPositioner : public IQXBrushPositioner
{
public:
    QXBrushPositioner(QXBrushState& brush, IIALInputState const& state, QXClosestEntityUnderCursorFinder const& finder,
                      IZKRCameraMgr const& cameras, IZKEntityRayPickerFactory const& pickers,
                      IZKUTimekeeper const& time);

    void activate() override;
    void deactivate() override {}
    void update() override;
    // A candidate that is not groomable (an occluder) counts as none.
    void setTargetEntity(IZKEntity* candidate);
    float getTilt() const { return mApplier.getTilt(); }

private:
    // (0, 0, 0, 0) without a sensitivity map; opaque black for one that cannot be read.
    ZKUColor readSensitivity(ZKUVector2 const& uv) const;

    ZKURefCountedPtr<IZKEntityRayPicker> mpPicker;
    QXBrushState& mBrush;
    IIALInputState const& mState;
    IZKUTimekeeper const& mTime;
    QXClosestEntityUnderCursorFinder const& mFinder;
    QXIsGroomableOperator mGroomable;
    QXClosestEntityUnderCursorFinder::Operators mOperators;
    QXBrushDestinationDecider mDecider;
    QXBrushDestinationApplier mApplier;
};

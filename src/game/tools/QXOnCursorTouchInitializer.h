#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "input/IZKTouchInitializer.h"

class IIALInputState;
class IZKPropertyMap;
class IZKUTimekeeper;
class IZKWorldTouchFactory;

// The gesture of what rides on the cursor: one "DirectionlessChain" of swipes stronger than the
// configuration's "MinSwipeStrength" (0.01), with the chain keys of the configuration.
class QXOnCursorTouchInitializer : public IZKTouchInitializer
{
public:
    QXOnCursorTouchInitializer(IZKWorldTouchFactory const& factory, IIALInputState const& input,
                               IZKUTimekeeper const& time, ZKURefCountedConstPtr<IZKPropertyMap> config);

    void initializeTouches(Touches& touches, Evaluators& evaluators) const override;

private:
    IZKWorldTouchFactory const& mFactory;
    IIALInputState const& mInput;
    IZKUTimekeeper const& mTime;
    ZKURefCountedConstPtr<IZKPropertyMap> mConfig;
};

/*
 * Lets a touch handler obtain its gestures through the general initializer interface, without
 * knowing the factory or its arguments.
 */
#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "input/IZKTouchInitializer.h"

class IIALInputState;
class IZKPropertyMap;
class IZKUTimekeeper;
class IZKWorldTouchFactory;

// The touch mode's gestures: the world-touch factory's whole table.
class QXTouchModeTouchInitializer : public IZKTouchInitializer
{
public:
    QXTouchModeTouchInitializer(IZKWorldTouchFactory const& factory, IIALInputState const& input,
                                IZKUTimekeeper const& time, ZKURefCountedConstPtr<IZKPropertyMap> config);

    void initializeTouches(Touches& touches, Evaluators& evaluators) const override;

private:
    // Held by reference, as are the input and the clock, so all three must outlive this object;
    // the counted config is kept alive.
    IZKWorldTouchFactory const& mFactory;
    IIALInputState const& mInput;
    IZKUTimekeeper const& mTime;
    ZKURefCountedConstPtr<IZKPropertyMap> mConfig;
};

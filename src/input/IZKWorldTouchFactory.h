#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/platform/IALButton.h"
#include "input/IZKTouchInitializer.h"

class IIALInputState;
class IZKPropertyMap;
class IZKSwipeDetector;
class IZKUTimekeeper;
class ZKCreatableEntityActivationHandler;

// The platform's gestures: the touches a touched object answers, the entity that marks the touch,
// the swipe detectors of gesture handlers, and the buttons that act and cancel.
class IZKWorldTouchFactory
{
public:
    virtual ~IZKWorldTouchFactory() = default;
    // Appends the touch table; the caller owns what it appends to both lists.
    virtual void createTouches(IIALInputState const& input, IZKUTimekeeper const& time,
                               ZKURefCountedConstPtr<IZKPropertyMap> const& config,
                               IZKTouchInitializer::Touches& touches,
                               IZKTouchInitializer::Evaluators& evaluators) const = 0;
    // The entities that mark a touch, by name.
    virtual void populateTouchEntityActivationHandler(ZKCreatableEntityActivationHandler& handler) const = 0;
    // A new detector the caller owns.
    virtual IZKSwipeDetector* createSwipeDetector(IIALInputState const& input, IZKUTimekeeper const& time,
                                                  ZKURefCountedConstPtr<IZKPropertyMap> const& config) const = 0;
    virtual IALButton getPlatformActionButton() const = 0;
    virtual IALButton getPlatformSecondaryButton() const = 0;
};

/*
 * Keeps one input, clock and configuration together with a factory, and passes them on when the
 * touch handler asks for its gestures.
 */
#include "game/tools/QXTouchModeTouchInitializer.h"

#include "input/IZKWorldTouchFactory.h"
#include "property/value/IZKPropertyMap.h"

QXTouchModeTouchInitializer::QXTouchModeTouchInitializer(IZKWorldTouchFactory const& factory,
                                                         IIALInputState const& input, IZKUTimekeeper const& time,
                                                         ZKURefCountedConstPtr<IZKPropertyMap> config)
    : mFactory(factory), mInput(input), mTime(time), mConfig(std::move(config))
{
}

void QXTouchModeTouchInitializer::initializeTouches(Touches& touches, Evaluators& evaluators) const
{
    // A null config is passed on too; the Wii factory then leaves each minimum strength at 0.
    mFactory.createTouches(mInput, mTime, mConfig, touches, evaluators);
}

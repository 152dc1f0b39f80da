#pragma once
#include "core/math/ZKEntityHandle.h"
#include "core/math/ZKURefCountedPtr.h"
#include "input/IZKAInputHandler.h"
#include "input/IZKTouchInitializer.h"
#include "input/ZKInteractionSender.h"

class IZKPropertyMap;
class ZKInteractionModeType;
class ZKSurfaceTypeAttributeMapper;

// Runs a list of gestures every frame and sends the interaction paired with each one that happens
// to the entity being touched, with the gesture's measurements and the touched spot. Every gesture
// is checked every frame, with or without an entity, so their own timing keeps running; one that
// happens while no live entity is touched sends nothing.
class ZKTouchObjectHandler : public IZKAInputHandler
{
public:
    // Without a mapper no surface answers.
    ZKTouchObjectHandler(ZKInteractionModeType const& mode, IZKTouchInitializer const& touches, int player,
                         ZKSurfaceTypeAttributeMapper const* surfaces);
    ~ZKTouchObjectHandler() override;
    ZKTouchObjectHandler(ZKTouchObjectHandler const&) = delete;
    ZKTouchObjectHandler& operator=(ZKTouchObjectHandler const&) = delete;

    // Gestures half done before the mode began are forgotten.
    void activate() override;
    void deactivate() override {}
    void update() override;

    void setCurrentEntity(ZKEntityHandle const& entity) { mCurrent = entity; }
    // The entity and the touched spot: "SurfaceType", "SoundSurfaceType" and "ClickTransform" of the
    // source, or their defaults (invalid, silent, identity).
    void setTouchParameters(ZKEntityHandle const& entity, IZKPropertyMap const& source);

private:
    ZKEntityHandle mCurrent;
    IZKTouchInitializer::Touches mTouches;
    IZKTouchInitializer::Evaluators mEvaluators;
    ZKInteractionSender mSender;
    ZKURefCountedPtr<IZKPropertyMap> mParameters;
};

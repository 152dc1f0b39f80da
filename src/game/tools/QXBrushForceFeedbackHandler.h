#pragma once
#include "core/string/ZKIdentifier.h"
#include "game/tools/IQXBrushEffectHandler.h"

class IZKUForceFeedbackManager;
class QXCursorOverSymptomReporter;
struct QXBrushState;

// The scanner's rumble: its start event once while the brush rests on a symptom that is not yet
// cleared, its stop event when that ends. A target change or the brush leaving the world sends
// the stop event without changing the rumbling flag.
class QXBrushForceFeedbackHandler : public IQXBrushEffectHandler
{
public:
    QXBrushForceFeedbackHandler(QXBrushState const& brush, IZKUForceFeedbackManager& rumble,
                                QXCursorOverSymptomReporter& reporter, int player,
                                ZKIdentifier const& startEvent, ZKIdentifier const& stopEvent)
        : mBrush(brush), mRumble(rumble), mReporter(reporter), mStartEvent(startEvent), mStopEvent(stopEvent),
          mPlayer(player)
    {
    }

    void handleBrushAddedToWorld() override {}
    void handleBrushRemovedFromWorld() override;
    void handleTargetChanged() override;
    void update() override;

private:
    QXBrushState const& mBrush;
    IZKUForceFeedbackManager& mRumble;
    QXCursorOverSymptomReporter& mReporter;
    ZKIdentifier mStartEvent;
    ZKIdentifier mStopEvent;
    int mPlayer;
    bool mRumbling = false;
};

#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "game/tools/IQXBrushEffectHandler.h"

class IZKPropertyMap;
class ZKPropertyKey;
struct QXBrushState;

// Tells the target animal's AI where the player touches it: while the brush rests on the animal,
// the player's TouchType, TouchPosition and TouchZone in the animal's "TouchVariables" hold the
// brush type, the brush's world position and the body zone (the green channel of the animal's
// sensitivity map under the brush, times 255); otherwise they hold 0, x = -1000 and 0. Only values
// already in the map are written. A new zone is written once it has been seen for longer than the
// zone-change delay.
class QXBrushTargetReactionHandler : public IQXBrushEffectHandler
{
public:
    // The x the position takes when nothing touches.
    static constexpr float kNoTouchX = -1000.0f;

    // Players 0 to 3 have keys; another player writes nothing.
    QXBrushTargetReactionHandler(QXBrushState const& brush, int player, float zoneChangeDelay);

    void handleBrushAddedToWorld() override { setNewTargetEntity(); }
    void handleBrushRemovedFromWorld() override;
    void handleTargetChanged() override;
    void update() override;
    // Holds the brush target's touch variables, when it has them.
    void setNewTargetEntity();
    void clearTouchData();

private:
    template <class T> T* value(ZKPropertyKey const* key) const;

    QXBrushState const& mBrush;
    ZKURefCountedPtr<IZKPropertyMap> mpTouchVariables;
    ZKPropertyKey const* mpZoneKey = nullptr;
    ZKPropertyKey const* mpTypeKey = nullptr;
    ZKPropertyKey const* mpPositionKey = nullptr;
    int mLastZone = -1;
    float mConfirmedAt = 0.0f;
    float mZoneChangeDelay;
};

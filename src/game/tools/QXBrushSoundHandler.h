#pragma once
#include "game/tools/IQXBrushEffectHandler.h"

#include <memory>

class QXRolloverSoundHandler;
struct QXBrushState;

// A grooming tool's sweeping sound: its rollover sound handler is on while the brush is in the
// world, updated on the frames the brush touches and stopped on every frame it does not.
class QXBrushSoundHandler : public IQXBrushEffectHandler
{
public:
    // Takes the rollover sound handler.
    QXBrushSoundHandler(QXBrushState const& brush, QXRolloverSoundHandler* rollover);
    ~QXBrushSoundHandler() override;
    QXBrushSoundHandler(QXBrushSoundHandler const&) = delete;
    QXBrushSoundHandler& operator=(QXBrushSoundHandler const&) = delete;

    void handleBrushAddedToWorld() override;
    void handleBrushRemovedFromWorld() override;
    void handleTargetChanged() override {}
    void update() override;

private:
    QXBrushState const& mBrush;
    std::unique_ptr<QXRolloverSoundHandler> mRollover;
};

#pragma once
#include "core/message/IZKUpdateable.h"
#include "render/material/ZKRTimeCallback.h"

class IQXAppRenderer;
class IQXSettingManager;
class IQXUIManager;
class IZKExternalMenu;
class IZKRShadowManager;
class ZKRRenderer;
class ZKUTimekeeper;

// The game loop's drawing step: updates the renderer's updateables, then has the frame renderer
// draw the current setting with its light rig, backdrop and water. Materials see the game time
// through its time callback, one of the renderer's global callbacks while it lives.
class QXRenderingSystem : public IZKUpdateable
{
public:
    // Staged places, null until their owners exist: the UI manager (with the game's screens), the
    // shadow system's shadow manager (with the shadows and blur). The external menu may be null too.
    QXRenderingSystem(IQXSettingManager& settings, ZKRRenderer& renderer, IQXAppRenderer& appRenderer,
                      IQXUIManager* ui, IZKRShadowManager* shadows, IZKExternalMenu* menu, ZKUUniqueID& ids,
                      ZKUTimekeeper const& gameTime);
    ~QXRenderingSystem() override;
    QXRenderingSystem(QXRenderingSystem const&) = delete;
    QXRenderingSystem& operator=(QXRenderingSystem const&) = delete;

    void update() override;
    // Set while the game is paused (its focus lost): the external menu is then drawn without being
    // updated.
    void setPaused(bool paused) { mPaused = paused; }
    bool isPaused() const { return mPaused; }

private:
    IQXSettingManager& mSettings;
    ZKRRenderer& mRenderer;
    IQXAppRenderer& mAppRenderer;
    IQXUIManager* mpUI;
    IZKRShadowManager* mpShadows;
    IZKExternalMenu* mpMenu;
    ZKRTimeCallback mTimeCallback;
    bool mPaused = false;
};

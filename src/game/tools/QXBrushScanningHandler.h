#pragma once
#include "game/tools/QXBrushHandler.h"
#include "game/tools/QXCursorOverSymptomReporter.h"

class IZKErrorHandler;
class IZKRCameraMgr;
class IZKSettingManager;
class IZKUForceFeedbackManager;
class IZKUMessageHandler;
class IZKUResourceManager;
class IZKUTimekeeper;
class QXUIManager;
class ZKASymptomManagerMap;

// The medical scanner: a brush that tells the animal where it is touched, finds the symptom under
// it, shows the scanner's cursors and cures (the cure takes a random time between
// "MinimumHealScanTime" and "MaximumHealScanTime" of "Input/Scanning.pmp"), and rumbles softly
// while it rests on a symptom. The animal's AI hears when the scanner is taken up and put away.
class QXBrushScanningHandler : public QXBrushHandler
{
public:
    static constexpr float kDefaultMinimumHealScanTime = 1.0f;
    static constexpr float kDefaultMaximumHealScanTime = 8.0f;

    // The UI manager slot is read at each cursor-state send. A scanning file that does not load
    // gives the default cure times, with a report.
    QXBrushScanningHandler(IQXBrushPositionerFactory const& positioners, IZKUTimekeeper const& time,
                           IZKRCameraMgr const& cameras, IIALInputState const& state,
                           QXClosestEntityUnderCursorFinder const& finder, int player,
                           IZKUMessageHandler& bus, ZKASymptomManagerMap& symptoms,
                           QXUIManager* const& uiManager, IZKUResourceManager& resources,
                           ZKCursorMotionInfo const& motion, IZKUForceFeedbackManager& rumble,
                           IZKSettingManager const& settings, IZKErrorHandler& errors);

    // "ScannerActivated" once the brush is in the world.
    void activate() override;
    // "ScannerDeactivated" before the brush leaves the world.
    void deactivate() override;
    // The symptom under the scanner is found before the brush moves.
    void update() override;

private:
    QXCursorOverSymptomReporter mReporter;
    IZKUMessageHandler& mBus;
};

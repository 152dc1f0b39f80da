#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/string/ZKStringToken.h"
#include "game/tools/IQXBrushEffectHandler.h"

#include <memory>

class IIALInputState;
class IZKEntity;
class IZKPropertyMap;
class IZKRCameraMgr;
class IZKSettingManager;
class IZKUMessageHandler;
class QXCursorOverSymptomReporter;
class QXCursorStateMessageSender;
class QXGUITextPopupOpener;
class ZKASymptom;
class ZKRandomTimeInterval;
struct QXBrushState;

// The medical scanner's cursors, by what the scanner finds.
enum QXScannerCursorType : int
{
    kScannerCursorNone = 0,
    kScannerCursorOff = 1,
    kScannerCursorNotOverAnimal = 2,
    kScannerCursorAnimalNotSick = 3,
    kScannerCursorSicknessPointer = 4,
    kScannerCursorCuringSickness = 5,
};

// The medical scanner's diagnosis and cure: it shows the cursor of what the scanner finds, points
// its arrow at the animal's symptom, keeps a loop sound per cursor and, while the scanner stays on
// a curable symptom for the cure interval, cures it (the symptom is cleared, its popup shown,
// "SymptomCured" sent, hearts earned). The interval pauses when the scanner leaves the symptom and
// carries on when it comes back; a new symptom or animal starts it again. Symptoms that need a
// magic moment show the curing cursor but are never cured here.
class QXScannerCursorHandler : public IQXBrushEffectHandler
{
public:
    // Takes the cursor-state sender, the popup opener and the interval.
    QXScannerCursorHandler(QXBrushState const& brush, int player, IZKUMessageHandler& bus,
                           QXCursorOverSymptomReporter& reporter, IZKRCameraMgr const& cameras,
                           QXCursorStateMessageSender* cursorState, QXGUITextPopupOpener* popup,
                           ZKRandomTimeInterval* cureInterval, IZKSettingManager const& settings,
                           IIALInputState const& input);
    ~QXScannerCursorHandler() override;
    QXScannerCursorHandler(QXScannerCursorHandler const&) = delete;
    QXScannerCursorHandler& operator=(QXScannerCursorHandler const&) = delete;

    void handleBrushAddedToWorld() override { update(); }
    void handleBrushRemovedFromWorld() override;
    void handleTargetChanged() override {}
    void update() override;

    // True when the type changed: the old cursor is popped and the new one pushed.
    bool setCursorType(QXScannerCursorType type);
    void removeCursor();
    QXScannerCursorType getCursorType() const { return mType; }

private:
    // The cure step over the symptom under the scanner.
    void cure(ZKASymptom const& symptom, bool changed, unsigned int oldAnimal);
    void showPopupDialog(ZKASymptom const& symptom);
    void earnHeartsForCuring(IZKEntity& animal);
    void removeParticles(bool curing, unsigned int animal);
    void sendSoundEvent(ZKStringToken const& name);
    void sendSoundEvents(bool changed, QXScannerCursorType oldType, QXScannerCursorType newType);
    void stopLoopingSoundsIfCursorTypeChanged(bool changed, QXScannerCursorType oldType);
    void powerUpIfJustActivatedScanner(QXScannerCursorType oldType, QXScannerCursorType newType);

    QXBrushState const& mBrush;
    int mPlayer;
    IZKUMessageHandler& mBus;
    IZKRCameraMgr const& mCameras;
    std::unique_ptr<QXCursorStateMessageSender> mCursorState;
    std::unique_ptr<QXGUITextPopupOpener> mPopup;
    std::unique_ptr<ZKRandomTimeInterval> mCureInterval;
    QXCursorOverSymptomReporter& mReporter;
    QXScannerCursorType mType = kScannerCursorNone;
    ZKURefCountedPtr<IZKPropertyMap> mPushMap;
    ZKURefCountedPtr<IZKPropertyMap> mPopMap;
    ZKASymptom const* mpCuring = nullptr;
    bool mCuring = false;
    unsigned int mParticleAnimal = 0;
    IZKSettingManager const& mSettings;
    IIALInputState const& mInput;
};

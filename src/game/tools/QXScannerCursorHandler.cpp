/*
 * Turns the brush state and the symptom found by the reporter into one cursor type, and lets
 * changes of that type drive the cursor messages, sounds and particles. update() saves the old
 * state, picks the new type through setCursorType(), runs cure() while a curable symptom is under
 * the scanner, and finally compares old with new to wind down a cure and send sounds. mType also
 * records whether a cursor is pushed, so pushes and pops go through setCursorType() and
 * removeCursor(). Removing the brush stops the particles and loop and pops the cursor.
 */
#include "game/tools/QXScannerCursorHandler.h"

#include "core/file/ZKUResourceName.h"
#include "core/math/ZKEntityHandle.h"
#include "core/math/ZKUVector2.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUMessage.h"
#include "core/message/ZKUMsg.h"
#include "core/message/ZKUParticleAttachmentEventMessage.h"
#include "core/message/ZKUStringTokenMessage.h"
#include "core/platform/IIALInputState.h"
#include "entity/IZKEntity.h"
#include "entity/gameplay/ZKASymptom.h"
#include "game/camera/IZKRCameraMgr.h"
#include "game/gui/QXGUITextPopupOpener.h"
#include "game/setting/IZKSetting.h"
#include "game/setting/IZKSettingManager.h"
#include "game/tools/QXBrushState.h"
#include "game/tools/QXCursorOverSymptomReporter.h"
#include "game/tools/QXCursorStateMessageSender.h"
#include "logic/rules/ZKSendEarnedHeartsMessageAction.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "render/ZKRCamera.h"
#include "resource/ZKRandomTimeInterval.h"
#include "ui/message/ZKUIMessageVals.h"

namespace
{
constexpr eAllocBucket kQXScannerCursorHandlerBucket = static_cast<eAllocBucket>(13);

// An empty token means no sound, since sendSoundEvent() skips empty names.
struct ScannerCursor
{
    ZKStringToken cursor;
    ZKStringToken startLoop;
    ZKStringToken stopLoop;
};

// By cursor type: its cursor and the loop sound it starts and stops.
ScannerCursor const& scannerCursor(QXScannerCursorType type)
{
    // Indexed directly by the enum's value, so the rows must keep the order of QXScannerCursorType
    // and a new type needs its own row; type 3, for instance, is the healthy animal's.
    static ScannerCursor const cursors[] = {
        {},
        {ZKStringToken("MedicalScanner_Off"), {}, {}},
        {ZKStringToken("MedicalScanner_NotOverAnimal"), {}, {}},
        {ZKStringToken("MedicalScanner_AnimalNotSick"), ZKStringToken("Play_Tool_Medical_Scanner_AllGood"),
         ZKStringToken("Stop_Tool_Medical_Scanner_AllGood")},
        {ZKStringToken("MedicalScanner_SicknessPointer"), ZKStringToken("Play_Tool_Medical_Scanner_Bad"),
         ZKStringToken("Stop_Tool_Medical_Scanner_Bad")},
        {ZKStringToken("MedicalScanner_CuringSickness"),
         ZKStringToken("Play_Tool_Medical_Scanner_Looping_ScanSound"),
         ZKStringToken("Stop_Tool_Medical_Scanner_Looping_ScanSound")},
    };
    return cursors[type];
}

// May return null, so users of the push and pop maps test them first.
ZKURefCountedPtr<IZKPropertyMap> playerMap(int player)
{
    ZKURefCountedPtr<IZKPropertyMap> map(
        ZKPropertyMapFactory().createPropertyMap(kQXScannerCursorHandlerBucket));
    if (map)
    {
        map->setProperty(kPlayerIDToken, player, kQXScannerCursorHandlerBucket);
    }
    return map;
}
} // namespace

QXScannerCursorHandler::QXScannerCursorHandler(
    QXBrushState const& brush, int player, IZKUMessageHandler& bus, QXCursorOverSymptomReporter& reporter,
    IZKRCameraMgr const& cameras, QXCursorStateMessageSender* cursorState, QXGUITextPopupOpener* popup,
    ZKRandomTimeInterval* cureInterval, IZKSettingManager const& settings, IIALInputState const& input)
    : mBrush(brush), mPlayer(player), mBus(bus), mCameras(cameras), mCursorState(cursorState), mPopup(popup),
      mCureInterval(cureInterval), mReporter(reporter), mPushMap(playerMap(player)),
      mPopMap(playerMap(player)), mSettings(settings), mInput(input)
{
}

// Defined here because the unique_ptr members need complete types to delete, and the header just
// forward-declares them.
QXScannerCursorHandler::~QXScannerCursorHandler() = default;

void QXScannerCursorHandler::update()
{
    // Saved before the reset below: cure() sets the flag and the animal again if curing goes on,
    // and the end of update() needs both the old and new values.
    bool const wasCuring = mCuring;
    unsigned int const oldAnimal = mParticleAnimal;
    QXScannerCursorType const oldType = mType;
    mCuring = false;
    mParticleAnimal = 0;
    bool changed = false;
    ZKASymptom const* const symptom = mReporter.getSymptomUnderCursor();
    // The tests run from the least contact to the most. The later branches dereference
    // mBrush.target, so touching must imply a target.
    if (!mBrush.actionHeld)
    {
        changed = setCursorType(kScannerCursorOff);
    }
    else if (!mBrush.touching)
    {
        changed = setCursorType(kScannerCursorNotOverAnimal);
    }
    else if (symptom != nullptr && mReporter.isSymptomUnderCursorCleared())
    {
        // During a magic moment a cleared symptom still gets the pointer cursor; an animal without
        // the variable table counts as not being in one.
        ZKURefCountedPtr<IZKPropertyMap> const table = mBrush.target->getPropertyMap(kVariableTableToken);
        bool const inMagicMoment = table && table->getBool(kIsInMagicMomentToken, false);
        changed = setCursorType(inMagicMoment ? kScannerCursorSicknessPointer : kScannerCursorAnimalNotSick);
    }
    else if (symptom != nullptr)
    {
        changed = setCursorType(mReporter.isOnSymptom() ? kScannerCursorCuringSickness
                                                        : kScannerCursorSicknessPointer);
        if (ZKRCamera const* const camera = mCameras.getCurrentCamera())
        {
            // Sent even when the type is unchanged, as the pointer, animal or camera may have
            // moved. It must follow setCursorType(), because swapping a shown cursor resets the
            // rotation to 0.
            mCursorState->setCursorRotation(
                symptom->getScreenArrowDirection(*camera, *mBrush.target, mBrush.position));
        }
        // Tests mType rather than changed, so the cure also advances on updates where the cursor
        // stays the same.
        if (mType == kScannerCursorCuringSickness && !symptom->requiresMagicMoment)
        {
            cure(*symptom, changed, oldAnimal);
        }
    }
    // The cure was left on this update. The particles are stopped on oldAnimal because
    // mParticleAnimal has already been reset to 0.
    if (changed && wasCuring && !mCuring)
    {
        mCureInterval->pause();
        removeParticles(true, oldAnimal);
    }
    sendSoundEvents(changed, oldType, mType);
}

// Starts or resumes the interval when the cursor has just become the curing one, and restarts it
// when the animal or symptom differs. mpCuring outlasts a pause, so coming back to the same
// symptom finds same true and skips the reset, which lets the earlier progress count.
void QXScannerCursorHandler::cure(ZKASymptom const& symptom, bool changed, unsigned int oldAnimal)
{
    static ZKUResourceName const healing(u"Particles/UIEffect_MedicalScanner.psys");
    IZKEntity& animal = *mBrush.target;
    mCuring = true;
    bool const same = &symptom == mpCuring;
    mParticleAnimal = animal.getId();
    if (changed)
    {
        mCureInterval->resume();
        mBus.dispatchMessage(
            ZKUParticleAttachmentEventMessage(mParticleAnimal, symptom.boneName, healing, true));
    }
    else if (mParticleAnimal != oldAnimal)
    {
        mCureInterval->reset();
        removeParticles(true, oldAnimal);
    }
    if (!same)
    {
        mCureInterval->reset();
        // The result is dropped, so a symptom is not cured on the update that first reaches it.
        mCureInterval->intervalHasPassedSinceLastCheck();
        mpCuring = &symptom;
    }
    else if (mCureInterval->intervalHasPassedSinceLastCheck())
    {
        // Once the reporter counts the symptom as cleared, the next update leaves the curing
        // cursor, and that change stops the particles and interval. The symptom is still read
        // below for its popup, so clearing must not destroy it.
        mReporter.clearSymptomUnderCursor();
        showPopupDialog(symptom);
        mBus.dispatchMessage(ZKUMessage(ZKAMsg::SymptomCured));
        earnHeartsForCuring(animal);
        sendSoundEvent(ZKStringToken("Play_Tool_Medical_Scanner_Found"));
    }
    mCursorState->setCursorProgress(mCureInterval->getIntervalPercentage());
}

// The cursor goes last because removeCursor() sets mType to none, and the loop to stop is looked
// up by mType. Passing true forces the stop although no new type was chosen.
void QXScannerCursorHandler::handleBrushRemovedFromWorld()
{
    removeParticles(mCuring, mParticleAnimal);
    stopLoopingSoundsIfCursorTypeChanged(true, mType);
    removeCursor();
}

bool QXScannerCursorHandler::setCursorType(QXScannerCursorType type)
{
    if (type == mType)
    {
        return false;
    }
    // Popping before pushing keeps at most one of this handler's cursors up. mType is assigned
    // afterwards, since removeCursor() sets it to none.
    removeCursor();
    mType = type;
    if (mPushMap)
    {
        mPushMap->setProperty(kCursorNameToken, scannerCursor(type).cursor, kQXScannerCursorHandlerBucket);
        mBus.dispatchMessage(ZKPropertyMapMessage(ZKUIMessageVals::PushCursor, mPushMap));
    }
    return true;
}

void QXScannerCursorHandler::removeCursor()
{
    // None means nothing is pushed, so a second call sends no extra pop.
    if (mType == kScannerCursorNone)
    {
        return;
    }
    mType = kScannerCursorNone;
    if (mPopMap)
    {
        mBus.dispatchMessage(ZKPropertyMapMessage(ZKUIMessageVals::PopCursor, mPopMap));
    }
    mCursorState->setCursorRotation(0.0f);
    mCursorState->setCursorProgress(0.0f);
}

// At the pointer, in fractions of the 1024 x 768 layout the popups are placed on.
void QXScannerCursorHandler::showPopupDialog(ZKASymptom const& symptom)
{
    int x = 0;
    int y = 0;
    mInput.getPointerPosition(x, y);
    // A pointer at (512, 384) gives (0.5, 0.5); positions outside the layout are not clamped.
    mPopup->open(symptom.name, ZKUVector2(static_cast<float>(x) / 1024.0f, static_cast<float>(y) / 768.0f));
}

void QXScannerCursorHandler::earnHeartsForCuring(IZKEntity& animal)
{
    IZKSetting const* const setting = mSettings.getSetting();
    // Without a setting the handle gets a null entity manager. An animal that lacks the property
    // earns 1 heart.
    ZKEntityHandle const handle(&animal, setting != nullptr ? setting->getEntityManager() : nullptr);
    ZKSendEarnedHeartsMessageAction(mBus, handle, animal.getInt(kHeartsForCuredMinorSymptomToken, 1))
        .execute();
}

void QXScannerCursorHandler::removeParticles(bool curing, unsigned int animal)
{
    // Lets callers pass their curing flag straight in; no stop event goes out when nothing was
    // being cured.
    if (!curing)
    {
        return;
    }
    ZKURefCountedPtr<IZKPropertyMap> const map(
        ZKPropertyMapFactory().createPropertyMap(kQXScannerCursorHandlerBucket));
    if (map)
    {
        map->setProperty(kGUIDToken, animal, kQXScannerCursorHandlerBucket);
        mBus.dispatchMessage(ZKPropertyMapMessage(ZKUMsg::ParticleStopEvent, map));
    }
}

void QXScannerCursorHandler::sendSoundEvent(ZKStringToken const& name)
{
    if (!name.empty())
    {
        mBus.dispatchMessage(ZKUStringTokenMessage(ZKUMsg::PlayUISound, name));
    }
}

// The old loop stops before the new one starts, with the power-up between them. Going from off to
// curing plays the power-up, then the scan loop; from a healthy animal to off stops the all-good
// loop, then plays the power-down. From none to off is silent, as the scanner was not running.
void QXScannerCursorHandler::sendSoundEvents(bool changed, QXScannerCursorType oldType,
                                             QXScannerCursorType newType)
{
    stopLoopingSoundsIfCursorTypeChanged(changed, oldType);
    powerUpIfJustActivatedScanner(oldType, newType);
    if (!changed)
    {
        return;
    }
    if (newType == kScannerCursorOff)
    {
        if (oldType != kScannerCursorNone)
        {
            sendSoundEvent(ZKStringToken("Play_Tool_Medical_Scanner_PowerDown"));
        }
        return;
    }
    sendSoundEvent(scannerCursor(newType).startLoop);
}

void QXScannerCursorHandler::stopLoopingSoundsIfCursorTypeChanged(bool changed, QXScannerCursorType oldType)
{
    if (changed)
    {
        sendSoundEvent(scannerCursor(oldType).stopLoop);
    }
}

void QXScannerCursorHandler::powerUpIfJustActivatedScanner(QXScannerCursorType oldType,
                                                           QXScannerCursorType newType)
{
    // None and off both count as not running, so moving between them, or between two running
    // types, plays nothing.
    bool const wasOff = oldType == kScannerCursorNone || oldType == kScannerCursorOff;
    bool const isOff = newType == kScannerCursorNone || newType == kScannerCursorOff;
    if (wasOff && !isOff)
    {
        sendSoundEvent(ZKStringToken("Play_Tool_Medical_Scanner_PowerUp"));
    }
}

#pragma once
#include "ai/JVRBodyPartTranslationTable.h"
#include "ai/JVRScannerGUI.h"
#include "core/math/ZKEntityHandle.h"
#include "core/math/ZKURefCountedPtr.h"
#include "entity/IZKTouchReactionInfo.h"
#include "entity/ZKController.h"
#include "property/value/ZKPropertyMapFactory.h"

#include <memory>

class ISALReportWriter;
class IZKBehaviorComponent;
class IZKErrorHandler;
class IZKUTimekeeper;
class ZKASymptomManagerMap;
class ZKUVector3;

// Turns what the player's tools write into an animal's "TouchVariables" each frame (per player slot:
// the touched body zone, 0 for none, the tool's kind and the touch point) into the animal's touch
// reactions: graph events for the touch's start and end, the touched body part and its region, each
// completed petting cycle and a first long touch, and the messages that tell the AI and the game who
// is touching and where. Slot 0 wins over 1, 1 over 2, 2 over 3. A pointer that leaves the animal
// for up to a second keeps the touch going. It owns the animal's symptoms, their generator and the
// scanner overlay, which it puts in scanner mode whenever the active tool is the medical scanner.
class JVRTouchReactionController final : public ZKController
{
public:
    static constexpr int kNumTouchSlots = 4;
    static constexpr int kMedicalScannerTouchType = 2;
    static constexpr float kStartZoneEventDelay = 0.1f;
    static constexpr float kRegionEventPeriod = 0.5f;
    static constexpr float kOffAnimalDelay = 1.0f;
    static constexpr float kStopLongDelay = 0.3f;
    static constexpr float kFirstTimeEventDelay = 2.0f;
    // Room for a zone event's name, its prefix and body part joined.
    static constexpr unsigned long kEventNameCapacity = 256;

    // The live values the controller reads each frame, bound once by its factory.
    struct TouchSlots
    {
        int const* zones[kNumTouchSlots];
        int const* types[kNumTouchSlots];
        ZKUVector3 const* positions[kNumTouchSlots];
    };
    struct Parts
    {
        ZKURefCountedPtr<IZKBehaviorComponent> graph;
        ZKURefCountedPtr<IZKTouchReactionInfo> info;
        ZKURefCountedPtr<JVRBodyPartTranslationTable> table;
        float const* pettingCycleTime;
        TouchSlots slots;
    };
    struct Services
    {
        IZKUTimekeeper const& time;
        ZKASymptomManagerMap& symptomManagers;
        ZKASymptomManager& symptoms;
        IZKErrorHandler& errors;
        ISALReportWriter* reports;
    };

    // Owns symptomGenerator; subscribes to "EnableTouchReactions", "ChoosePrimaryBoneTouchTarget" and
    // "ClearPrimaryBoneTouchTarget" at the animal.
    JVRTouchReactionController(IZKUMessageHandler& handler, unsigned int id, ZKEntityHandle const& entity,
                               Parts const& parts, Services const& services, IZKController* symptomGenerator);
    // Lets go of the animal's symptom manager.
    ~JVRTouchReactionController() override;

    void processMessage(ZKUMessage const& message) override;
    void update() override;

    JVRScannerGUI const& getScannerGUI() const { return *mScanner; }

private:
    void setActiveTouchZoneAndType();
    void updateOffAnimalDelay(float dt);
    void touchEnteredNewBodyZone();
    void touchEnteredNewBodyRegion();
    void sendRegionEvent();
    void checkAndSendEvents();
    void sendStartTouchZoneEvent();
    void sendStopTouchZoneEvent();
    void touchRemoved();
    // The graph event prefix + body part; none for a zone without a body part, and refused with a
    // report when the two do not fit.
    void sendZoneEvent(ZKStringToken const& prefix, ZKStringToken const& bodyPart);
    // Touch starts and ends and the first-time event are reported; the frequent events are not.
    void sendGraphEvent(ZKStringToken const& name, bool reported);
    void sendInteracting(bool touching);

    IZKUMessageHandler& mHandler;
    Parts mParts;
    Services mServices;
    ZKEntityHandle mEntity;
    // The animal as its symptom manager knows it, kept to let the manager go.
    IZKEntity* mpAnimal;
    bool mEnabled = true;
    int mActiveZone = 0;
    int mActiveType = -1;
    float mZoneTime = 0.0f;
    float mOffTime = 0.0f;
    float mCycleTime = 0.0f;
    bool mStartZoneEventSent = false;
    bool mStopLongSent = false;
    bool mFirstTimeEventSent = false;
    int mLastZone = 0;
    ZKBodyRegionEnum::eBodyRegion mCurrentRegion = ZKBodyRegionEnum::kBodyRegion_None;
    bool mOffAnimalDelayRunning = false;
    bool mOffAnimalDelayDone = false;
    float mOffAnimalDelayTime = 0.0f;
    float mFirstTimeTimer = 0.0f;
    float mRegionTimer = 0.0f;
    ZKPropertyMapFactory mMaps;
    ZKURefCountedPtr<IZKPropertyMap> mMessageMap;
    std::unique_ptr<JVRScannerGUI> mScanner;
    std::unique_ptr<IZKController> mSymptomGenerator;
    char mEventName[kEventNameCapacity];
};

// The viewed animal's voice performances: one queued at a time, the parrot's sound first and the
// animal's answer once more than its delay has passed, dropped when the animal changes.
#include "game/gui/screens/QXGUIAnimalViewVocalPerformanceController.h"

#include "core/message/ZKAMsg.h"
#include "core/message/ZKUMsg.h"
#include "core/message/ZKUStringTokenMessage.h"
#include "entity/ZKEntity.h"
#include "game/app/GameAppTestSupport.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/camera/CameraTestSupport.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapMessage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The log subscribes to this GUID and the animal is created with it. If the two differed, the
// animal's events would not reach the log and no "event" entry would appear.
constexpr unsigned int kVocalAnimalGUID = 31;

// "sound Name", "voice Value" and "event Name" as they reach the bus or the animal.
class VocalLog : public ZKUListener
{
public:
    explicit VocalLog(IZKUMessageHandler& bus) : ZKUListener(bus)
    {
        bus.subscribeToMessage(ZKUMsg::PlayUISound, this);
        bus.subscribeToMessage(ZKUMsg::TriggerGlobalSoundEvent, this);
        // The behaviour event is sent to one entity, so it needs a targeted subscription, unlike
        // the two sounds above.
        bus.subscribeToTargetedMessage(kVocalAnimalGUID, ZKAMsg::SendBehaviorEvent, this);
    }
    void processMessage(ZKUMessage const& message) override
    {
        // The type decides the cast: the global sound event carries a property map, the other two
        // a string token. The static_casts are unchecked, so a further subscription in the
        // constructor would need its own case here.
        if (message.getTypeId() == ZKUMsg::TriggerGlobalSoundEvent)
        {
            IZKPropertyMap const& map = *static_cast<ZKPropertyMapMessage const&>(message).getVal();
            entries.push_back(std::string("voice ") +
                              map.getStringToken(kSoundGlobalEventNameToken).getStr().c_str() + "=" +
                              map.getStringToken(kSoundGlobalEventValueToken).getStr().c_str());
            return;
        }
        // Of the three subscribed types two are left at this point, so whatever is not a UI sound
        // is the behaviour event.
        char const* const what = message.getTypeId() == ZKUMsg::PlayUISound ? "sound " : "event ";
        entries.push_back(what + std::string(static_cast<ZKUStringTokenMessage const&>(message).getValue().getStr().c_str()));
    }
    std::vector<std::string> entries;
};

class QXGUIAnimalViewVocalPerformanceControllerTest : public GameAppBusTest
{
protected:
    QXGUIAnimalViewVocalPerformanceControllerTest()
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
        map->setProperty(kGUIDToken, kVocalAnimalGUID, kAllocBucketGeneral);
        mAnimal = new ZKEntity(map);
        // The controller gets the bare pointer, while mAnimal holds the reference that keeps the
        // entity alive.
        mVoices.setTargetEntity(mAnimal.get());
    }
    // Frames of the given delta; the log of what they sent.
    std::vector<std::string> frames(std::vector<float> const& deltas)
    {
        // Clearing here also drops what queueing a performance has logged. A "|" ends each frame,
        // so whatever stands before the first bar was sent in the first frame.
        mLog.entries.clear();
        for (float delta : deltas)
        {
            mTime.delta = delta;
            mVoices.update();
            mLog.entries.push_back("|");
        }
        return mLog.entries;
    }

    SetDeltaTimekeeper mTime;
    QXGUIAnimalViewVocalPerformanceController mVoices{mBus, mTime, 1};
    VocalLog mLog{mBus};
    ZKURefCountedPtr<ZKEntity> mAnimal;
};
} // namespace

TEST_F(QXGUIAnimalViewVocalPerformanceControllerTest, AParrotPlaysItsSoundThenAnswersOnceMoreThanTheDelayHasPassed)
{
    // Queueing sends the voice at once, before a frame has run. In the frames below the first
    // plays the sound and its time does not count towards the delay. The second brings 0.25 and
    // the third 0.5, which is not more than the delay of 0.5. The fourth brings 0.75, and the
    // animal answers.
    mVoices.queueNewVocalParrotPerformance(ZKStringToken("UI_Parrot"), ZKStringToken("High"), ZKStringToken("Call"),
                                           0.5f);
    EXPECT_EQ(mLog.entries, std::vector<std::string>{"voice AnimalEditor_Type=High"});
    // A second request while the first plays is dropped, its voice not sent.
    mVoices.queueNewVocalParrotPerformance(ZKStringToken("UI_Other"), ZKStringToken("Low"), ZKStringToken("Hum"),
                                           0.0f);
    mVoices.queueNewVocalPerformance(ZKStringToken("Hum"));
    EXPECT_EQ(mLog.entries.size(), 1u);
    // Exactly the delay is not yet more than it.
    EXPECT_EQ(frames({0.25f, 0.25f, 0.25f, 0.25f, 0.25f}),
              (std::vector<std::string>{"sound UI_Parrot", "|", "|", "|", "event Call", "|", "|"}));
    // The answer ends the performance, which leaves the queue empty for a new request.
    EXPECT_EQ(mVoices.getQueueLength(), 0u);
}

TEST_F(QXGUIAnimalViewVocalPerformanceControllerTest, APlainPerformanceAnswersOnTheFirstFrameThatTakesTime)
{
    // With no sound and no delay, the answer still needs more than 0 seconds: the frame of 0.0
    // sends nothing and the one of 0.1 sends the event.
    mVoices.queueNewVocalPerformance(ZKStringToken("Call"));
    EXPECT_EQ(frames({0.0f, 0.1f}), (std::vector<std::string>{"|", "event Call", "|"}));
}

TEST_F(QXGUIAnimalViewVocalPerformanceControllerTest, ANewAnimalDropsThePerformanceUnderWay)
{
    mVoices.queueNewVocalParrotPerformance(ZKStringToken("UI_Parrot"), ZKStringToken("High"), ZKStringToken("Call"),
                                           0.2f);
    // This frame gets the performance under way, and what it logs is cleared by the next call of
    // frames().
    frames({0.1f});
    mVoices.setTargetEntity(nullptr);
    // One second passes in these frames, well over the delay of 0.2, so an answer still waiting
    // would show up.
    EXPECT_EQ(frames({0.5f, 0.5f}), (std::vector<std::string>{"|", "|"}));
}

#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/ZKAllocator.h"
#include "core/message/IZKUpdateable.h"
#include "core/string/ZKStringToken.h"

#include <vector>

class IZKEntity;
class IZKPropertyMap;
class IZKUMessageHandler;
class IZKUTimekeeper;

// What a performance is: a plain one sends its behaviour event at once; a parrot one plays its UI
// sound first and sends the event once more than its delay has passed.
struct AnimalVocalPerformanceData
{
    ZKStringToken uiSound;
    ZKStringToken behaviorEvent;
    float delay = 0.0f;
    bool started = true;
};

// Plays the viewed animal's voice performances one after the other, a frame at a time: a queue of
// at most the given length, emptied whenever the performing animal changes. Requests beyond the
// length are dropped.
class QXGUIAnimalViewVocalPerformanceController : public IZKUpdateable
{
public:
    QXGUIAnimalViewVocalPerformanceController(IZKUMessageHandler& bus, IZKUTimekeeper const& timekeeper,
                                              unsigned long maximumQueueLength);

    // Null for none.
    void setTargetEntity(IZKEntity* entity);
    void queueNewVocalPerformance(ZKStringToken const& behaviorEvent);
    // Sets the sound engine's "AnimalEditor_Type" switch to the voice before queueing.
    void queueNewVocalParrotPerformance(ZKStringToken const& uiSound, ZKStringToken const& voiceSwitchValue,
                                        ZKStringToken const& behaviorEvent, float delay);
    void update() override;

    unsigned long getQueueLength() const { return mQueue.size(); }

private:
    static constexpr eAllocBucket kAllocBucket = static_cast<eAllocBucket>(13);
    static constexpr eAllocBucket kAllocBucketValues = static_cast<eAllocBucket>(4);

    IZKUMessageHandler& mBus;
    IZKUTimekeeper const& mTimekeeper;
    // The performer by its GUID alone (0 for none): it may go with its setting.
    unsigned int mTargetGUID = 0;
    std::vector<AnimalVocalPerformanceData, ZKAllocator<AnimalVocalPerformanceData, kAllocBucket>> mQueue;
    ZKURefCountedPtr<IZKPropertyMap> mSoundEventMap;
    unsigned long mMaximumQueueLength;
    float mElapsed = 0.0f;
};

#pragma once
#include "core/math/ZKEntityHandle.h"
#include "core/math/ZKURandom.h"
#include "core/file/ZKUResourceName.h"
#include "entity/ZKController.h"

class IZKUTimekeeper;

// Buried treasure that comes and goes: a hidden treasure tries every minute to come out, with even
// odds, while fewer than three are out and no challenge runs; an out treasure stays 100-140 s and
// sparkles first 0.1-5 s after coming out, then every 15-25 s. The entity's "TreasureAvailable"
// says whether it is out; whatever clears it (the treasure finder) hides it. A challenge hides every
// treasure at once.
class QXTreasureController : public ZKController
{
public:
    static constexpr int kMaxActive = 3;
    static constexpr float kWaitSeconds = 60.0f;
    static constexpr float kLifetimeSeconds = 120.0f;
    static constexpr float kLifetimeSpread = 20.0f;
    static constexpr float kFirstSparkleMin = 0.1f;
    static constexpr float kFirstSparkleMax = 5.0f;
    static constexpr float kSparkleSeconds = 20.0f;
    static constexpr float kSparkleSpread = 5.0f;

    // The entity must carry "TreasureAvailable".
    QXTreasureController(IZKUMessageHandler& bus, unsigned int id, IZKUTimekeeper const& timekeeper,
                         ZKEntityHandle const& treasure, ZKUResourceName const& sparkle);
    void update() override;
    void processMessage(ZKUMessage const& message) override;

    static int getActiveTreasures() { return sActive; }

private:
    // The entity's own "TreasureAvailable"; null once the entity is gone.
    bool* available();
    void noticeChange(bool available);
    void tryToComeOut(bool& available);
    void whileOut(bool& available, float dt);
    void sparkle();
    void reset();
    float drawLifetime() const;

    IZKUMessageHandler& mBus;
    IZKUTimekeeper const& mTimekeeper;
    ZKEntityHandle mTreasure;
    ZKURandom mRandom;
    ZKUResourceName mSparkle;
    float mSparkleTimer = 0.0f;
    float mWaitTimer = 0.0f;
    float mLifetime = 0.0f;
    bool mLastSeen = false;

    static inline int sActive = 0;
    static inline bool sInChallenge = false;
};

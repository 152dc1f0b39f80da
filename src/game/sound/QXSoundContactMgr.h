#pragma once
#include "core/math/ZKEntityHandle.h"
#include "core/memory/ZKAllocator.h"
#include "core/message/IZKUpdateable.h"
#include "core/message/ZKUListener.h"
#include "core/string/ZKStringToken.h"
#include "property/keys/eZKSoundSurfaceType.h"
#include "sound/ZKEntitySoundDataRetriever.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

class IZKErrorHandler;
class IZKSettingManager;
class IZKSoundEmitterManager;
class IZKSoundManager;
class IZKUTimekeeper;
class ZKUVector3;

// The sounds of things hitting things: each impact the physics reports and each "SoundImpact" (the
// hand striking an object) plays "Play_Collision_<material>_<material>" on a one-time emitter at
// the contact, the larger material first. A pair of entities just heard is not heard again, nor is
// anything while more than 8 pairs are held; the oldest pair is forgotten every half second.
class QXSoundContactMgr : public ZKUListener, public IZKUpdateable
{
public:
    static constexpr unsigned long kMaxRecentPairs = 8;
    static constexpr float kPairLifetime = 0.5f;
    static constexpr float kMinimumForce = 0.0055f;
    // The longest event name; a longer one is refused, never cut into another event's name.
    static constexpr unsigned long kMaxNameLength = 199;

    QXSoundContactMgr(IZKUMessageHandler& bus, IZKSoundManager& sound, IZKSoundEmitterManager& emitters,
                      IZKSettingManager& settings, IZKUTimekeeper const& timekeeper, IZKErrorHandler& errors);
    ~QXSoundContactMgr() override;

    void update() override;
    void processMessage(ZKUMessage const& message) override;

    void triggerSoundForCollision(ZKEntityHandle const& a, ZKEntityHandle const& b, eZKSoundSurfaceType surfaceA,
                                  eZKSoundSurfaceType surfaceB, ZKUVector3 const& point,
                                  ZKUVector3 const& direction, ZKStringToken const& impactProperty, float force);
    unsigned long getRecentPairCount() const { return mRecentPairs.size(); }

private:
    using Pair = std::pair<ZKEntityHandle, ZKEntityHandle>;

    void handleSoundImpactMessage(ZKUMessage const& message);
    bool shouldIgnoreThisCollision(ZKEntityHandle const& a, ZKEntityHandle const& b,
                                   ZKStringToken const& impactProperty, float force) const;
    struct Material
    {
        char const* name;
        // Its value as a surface type, which orders the pair.
        int value;
    };

    // The entity's sound material, else the surface type's name.
    Material getSoundImpactMaterial(ZKEntityHandle const& entity, eZKSoundSurfaceType surface);
    int materialValue(char const* material);
    // False, with a report, when the name would not fit.
    bool createSoundName(char const* a, char const* b, char (&name)[kMaxNameLength + 1]);
    void reportPoolExhausted();

    IZKSoundEmitterManager& mEmitters;
    ZKEntitySoundDataRetriever mSoundData;
    IZKSettingManager& mSettings;
    IZKUTimekeeper const& mTimekeeper;
    IZKErrorHandler& mErrors;
    std::vector<Pair, ZKAllocator<Pair, static_cast<eAllocBucket>(13)>> mRecentPairs;
    ZKStringToken mImpactForceParameter;
    ZKStringToken mHandCollisionSwitch;
    float mPairTimer = 0.0f;
    // Unknown material names already reported, and when the empty pool was last reported.
    std::set<std::string> mReportedMaterials;
    float mLastPoolReport = -1.0f;
};

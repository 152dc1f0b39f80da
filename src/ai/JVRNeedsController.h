#pragma once
#include "ai/JVRFavoriteEvaluator.h"
#include "ai/JVRNeed.h"
#include "core/math/ZKEntityHandle.h"
#include "core/math/ZKURefCountedPtr.h"
#include "core/message/IZKUpdateable.h"
#include "core/message/ZKUListener.h"
#include "core/string/ZKStringToken.h"
#include "logic/tasks/ZKAAchievementEventSender.h"
#include "property/keys/ZKNeedTypeEnum.h"

class IZKBehaviorComponent;
class IZKEntity;
class IZKErrorHandler;
class IZKPropertyMap;
class ISALReportWriter;
class ZKPerceptionInfo;
class ZKPerceptionInfoContainer;
class ZKPropertyKey;

// An animal's three needs (hunger, play, rest): each frame they drift toward their rest values in
// the variable table and a top need that turns critical is told to the animal. On request it
// chooses the top need for the state tests and the graph, and it pays out eating, play, sleep and
// petting: need changes, trust and energy in the table, hearts with particles and sound.
class JVRNeedsController final : public ZKUListener, public IZKUpdateable
{
public:
    // Top-need value from which the need is critical.
    static constexpr float kCriticalLevel = 0.75f;
    // A new top need must lead the current one by more than this.
    static constexpr float kTopNeedLead = 0.05f;
    // Trust above which petting pays hearts.
    static constexpr float kCuriousTrustThreshold = 0.7f;

    // groups (may be null: nothing is a favourite) names the favourites' descriptions; reports
    // (may be null) gets a line at each change of top need and of its critical state.
    JVRNeedsController(IZKUMessageHandler& bus, ZKEntityHandle const& entity, IZKUTimekeeper const& time,
                       IZKPropertyMap& variableTable, ZKAEntityGroupIDMapper const* groups, IZKErrorHandler& errors,
                       ISALReportWriter* reports);
    ~JVRNeedsController() override;

    void processMessage(ZKUMessage const& message) override;
    void update() override;

    // The animal's "PersonalityNeeds" as a need index (0 play, 1 hunger, 2 rest); 1 when absent.
    static unsigned int getNeedsTypeForEntity(IZKEntity const& entity);

private:
    // The table's own entries this controller writes, bound once.
    struct Written
    {
        float* hunger;
        float* play;
        float* rest;
        float* trust;
        float* energy;
        ZKNeedTypeEnum::eNeedTypeEnum* topNeed;
    };
    // The tuning it reads, bound once; absent ones read their defaults.
    struct Tuning
    {
        float const* minHungerEatTrust;
        float const* maxHungerEatTrust;
        float const* minPlayTrust;
        float const* maxPlayTrust;
        float const* sleepRestDelta;
        float const* sleepMinRestForRewards;
        float const* sleepTrustMin;
        float const* sleepTrustMax;
        float const* sleepHeartsMin;
        float const* sleepHeartsMax;
        float const* favoritesHeartMultiplier;
        float const* positiveMultiplier;
        float const* negativeMultiplier;
        int const* baselinePettingHearts;
        bool const* inMagicMoment;
    };

    void bindVariables(IZKPropertyMap& table, IZKErrorHandler& errors);
    void initializeNeeds(IZKPropertyMap& table, IZKErrorHandler& errors);
    void subscribe();

    JVRNeed* needOf(ZKNeedTypeEnum::eNeedTypeEnum type) const;
    float topNeedValue() const;
    void reevaluateNeeds();
    void adjustNeed(ZKNeedTypeEnum::eNeedTypeEnum type, float amount);
    void adjustNeedFromMessage(ZKUMessage const& message);
    void setNeedFromMessage(ZKUMessage const& message);

    // The perceived object of the slot, when the slot holds one that still exists.
    ZKPerceptionInfo* perceived(int slot, IZKEntity const** object) const;
    void eat();
    void foodEaten();
    void play();
    void sleep();
    // The sleeping place's trust and hearts for a cycle that leaves enough rest; the hearts paid.
    int rewardSleep();
    void pet();
    void triggerHearts(float intensity, int hearts, bool favourite);
    void sendTargeted(ZKUMessage const& message);
    void readyForPickUp(ZKStringToken const& pickUpEvent);
    void raise(float& value, float amount);
    void report(char const* what) const;

    IZKUMessageHandler& mBus;
    IZKUTimekeeper const& mTime;
    ZKEntityHandle mEntity;
    unsigned int mGUID;
    IZKPropertyMap& mVariableTable;
    ZKURefCountedPtr<ZKPerceptionInfoContainer> mPerception;
    ZKURefCountedPtr<IZKBehaviorComponent> mGraph;
    ISALReportWriter* mpReports;
    JVRFavoriteEvaluator mFavorites;
    ZKAAchievementEventSender mAchievements;
    Written mWritten{};
    // Where written entries point when the table could not hold them (reported).
    float mDetached[5] = {};
    ZKNeedTypeEnum::eNeedTypeEnum mDetachedTopNeed = ZKNeedTypeEnum::kNone;
    Tuning mTuning{};
    // Hunger, play, rest.
    JVRNeed* mNeeds[3] = {nullptr, nullptr, nullptr};
    unsigned int mPriorityNeed = 1;
    float mLastTopNeedValue = 0.0f;
    ZKStringToken mPreEatingReaction;
    ZKStringToken mPostEatingReaction;
    bool mToyPickUpAllowed = false;
    bool mPettingHeartsEnabled = true;
};

#pragma once
#include "core/math/ZKEntityHandle.h"
#include "core/math/ZKURefCountedPtr.h"
#include "core/string/ZKIdentifier.h"
#include "core/string/ZKStringToken.h"
#include "entity/ZKController.h"
#include "logic/rules/ZKActionMap.h"
#include "property/keys/ZKAttentionEventTypes.h"

#include <memory>
#include <vector>

class IZKBehaviorComponent;
class IZKPropertyMap;
class IZKPropertyVector;
class ISALReportWriter;
class JVRAttentionEventToReactionMapper;

// Turns the attention events of its animal into reactions: the filters pushed by
// "PushAttentionEventFilter" (searched from the top, empty entries skipped) and then the base
// mapper give the event's reaction key, and the reaction registered under that key runs. Reactions
// in the tracked list ("NoReaction" never) are announced by "TrackedBehavior" with the event's data,
// its "GUID" and the second entity's "AssociatedEntityType". It also keeps the graph events to send
// when a reaction, a pose change or a rollover completes; a lock keeps the reaction's.
class JVRAttentionEventReactionController final : public ZKController
{
public:
    using Event = ZKAttentionEventTypes::eAttentionEvents;
    using Reactions = ZKActionMap<ZKIdentifier>;

    struct Parts
    {
        // Each may be null.
        Reactions* reactions = nullptr;
        JVRAttentionEventToReactionMapper* baseMapper = nullptr;
        ZKURefCountedPtr<IZKPropertyVector> tracked;
    };

    // Owns the parts' reactions and mapper. reports (may be null) gets one "reaction" line per run.
    JVRAttentionEventReactionController(IZKUMessageHandler& bus, unsigned int id, ZKEntityHandle const& entity,
                                        Parts const& parts, ISALReportWriter* reports);
    ~JVRAttentionEventReactionController() override;

    void processMessage(ZKUMessage const& message) override;
    void update() override {}

    void respondToAttentionEvent(Event event, ZKURefCountedPtr<IZKPropertyMap> const& data = nullptr);
    // The key the filters and the base mapper give the event; empty when none does.
    ZKIdentifier findReactionKey(Event event) const;
    unsigned long getFilterCount() const { return mFilters.size(); }

private:
    bool processReactionCompletion(unsigned int type, ZKUMessage const& message);
    bool processGraphEvents(unsigned int type, ZKUMessage const& message);
    bool processToolMessages(unsigned int type);
    void pushFilter(ZKUMessage const& message);
    void popFilter();
    void setupReactionComplete(ZKUMessage const& message);
    void clearReactionComplete();
    void handleReactionComplete();
    void sendPendingGraphEvent(ZKStringToken& event);
    bool isTrackedReaction(ZKIdentifier const& key) const;
    // Fills the event data's "GUID" and "AssociatedEntityType" and announces "TrackedBehavior".
    void sendTracking(ZKURefCountedPtr<IZKPropertyMap> const& payload);
    void runReaction(ZKIdentifier const& key, bool tracked);

    IZKUMessageHandler& mBus;
    ZKEntityHandle mEntity;
    std::unique_ptr<Reactions> mReactions;
    std::unique_ptr<JVRAttentionEventToReactionMapper> mBaseMapper;
    std::vector<std::unique_ptr<JVRAttentionEventToReactionMapper>> mFilters;
    ZKStringToken mReactionCompleteEvent;
    ZKStringToken mReactionCompleteReaction;
    ZKStringToken mPoseChangeCompleteEvent;
    ZKStringToken mRolloverCompleteEvent;
    ZKURefCountedPtr<IZKBehaviorComponent> mGraph;
    ZKURefCountedPtr<IZKPropertyVector> mTracked;
    ISALReportWriter* mpReports;
    bool mLocked = false;
};

/*
 * Checks which entities a tracker-based accepter lets through, and what is played when an instance
 * cap removes an entity. The accepter is run over a table of tracker sets, including one whose
 * tracked entity has been destroyed. The cap is tested by creating two entities of one kind
 * through the capped manager and listening on the bus for the particle request caused by the first
 * one's removal. Entities, clock and bus come from the shared spawning fixture, so entities must
 * be destroyed and the manager updated before a test relies on their absence.
 */
#include "core/message/ZKUMsg.h"
#include "core/message/ZKUParticleAtTransformEventMessage.h"
#include "entity/SpawningFakes.h"
#include "entity/ZKEntityTracker.h"
#include "entity/ZKEntityVectorGroup.h"
#include "game/entity/QXEntityTrackerAccepter.h"
#include "game/entity/QXInstanceCappedEntityManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class QXTrackerAndCapTest : public SpawningTest
{
protected:
    IZKEntity& make(char const* name, ZKUTransform const& transform = ZKUTransform())
    {
        ZKURefCountedPtr<IZKPropertyMap> const description = kind(name);
        description->setProperty(kTransformToken, transform, kAllocBucketGeneral);
        // The handle is turned into a plain reference, which is good only until the entity is
        // destroyed.
        return *mEntities.createEntityAddToGroup(description, ZKIdentifier(), mGroup, 0).operator->();
    }

    ZKEntityVectorGroup mGroup{mBus};
};

TEST_F(QXTrackerAndCapTest, TheAccepterAnswersByWhetherATrackerTracksTheEntity)
{
    IZKEntity& first = make("First");
    IZKEntity& second = make("Second");
    IZKEntity& other = make("Other");
    IZKEntity& deleted = make("Deleted");
    ZKEntityTracker trackingFirst(mSettings);
    ZKEntityTracker trackingSecond(mSettings);
    ZKEntityTracker trackingDeleted(mSettings);
    ZKEntityTracker trackingNothing(mSettings);
    trackingFirst.setEntity(&first);
    trackingSecond.setEntity(&second);
    trackingDeleted.setEntity(&deleted);
    // The GUID is read first, because the reference must not be used once the entity has been
    // destroyed.
    unsigned int const deletedGUID = deleted.getId();
    mEntities.destroyEntity(&deleted);
    mEntities.update();
    // Without this the last case of the table could pass for the wrong reason, with the entity
    // still alive.
    ASSERT_EQ(mEntities.getEntityByGUID(deletedGUID), nullptr);

    using Trackers = QXEntityTrackerAccepter::Trackers;
    struct Case
    {
        Trackers trackers;
        bool acceptTracked;
        IZKEntity* entity;
        bool accepted;
        char const* what;
    };
    Trackers const both{&trackingFirst, &trackingSecond};
    // The expected answer is true exactly when "is tracked" equals acceptTracked. For example,
    // second is tracked: refused with false, accepted with true. It sits in the second tracker, so
    // the accepter may not stop at the first.
    for (Case const& c : {
             Case{{&trackingNothing}, false, &first, true, "nothing tracked, tracked ones refused"},
             Case{{&trackingNothing}, true, &first, false, "nothing tracked, tracked ones accepted"},
             Case{both, false, &second, false, "tracked by the second, refused"},
             Case{both, true, &second, true, "tracked by the second, accepted"},
             Case{both, false, &other, true, "untracked, tracked ones refused"},
             Case{both, true, &other, false, "untracked, tracked ones accepted"},
             Case{{&trackingDeleted}, true, &other, false, "a deleted entity matches none"},
         })
    {
        ZKURefCountedPtr<IZKEntityOperator> const accepter(new QXEntityTrackerAccepter(c.trackers, c.acceptTracked));
        EXPECT_EQ(accepter->operateOnEnt(*c.entity), c.accepted) << c.what;
    }
}

// The particle requests on the bus, as (system, x position).
class QXParticleRequests : public ZKUListener
{
public:
    explicit QXParticleRequests(IZKUMessageHandler& bus) : ZKUListener(bus)
    {
        bus.subscribeToMessage(ZKUMsg::ParticleTriggerAtTransformEvent, this);
    }
    ~QXParticleRequests() override
    {
        // The listener is a local of the test and dies before the fixture's bus, so it takes
        // itself off the list.
        getMessageHandler().unsubscribeToMessage(ZKUMsg::ParticleTriggerAtTransformEvent, this);
    }
    void processMessage(ZKUMessage const& message) override
    {
        // A reference cast, so a message of another type throws instead of being misread.
        auto const& request = dynamic_cast<ZKUParticleAtTransformEventMessage const&>(message);
        ZKString system;
        system.convert(request.getParticleSystem().getStr().c_str());
        log.emplace_back(system.c_str(), request.getTransform().getTranslation().x);
    }
    std::vector<std::pair<std::string, float>> log;
};

TEST_F(QXTrackerAndCapTest, AnEntityRemovedForACapDisappearsInAnImpactWhereItStood)
{
    QXParticleRequests requests(mBus);
    QXInstanceCappedEntityManager caps(mBus, mSettings, mClock);
    caps.setInstanceCap(ZKStringToken("Ball"), ZKIdentifier(ZKStringToken("Ball")), 0, 1);
    ZKURefCountedPtr<IZKPropertyMap> first = kind("Ball");
    ZKUTransform where;
    where.setTranslation({4.0f, 0.0f, 0.0f});
    // Only the first ball is given a place here, so the x of 4 in the request can only have come
    // from the removed one.
    first->setProperty(kTransformToken, where, kAllocBucketGeneral);
    ASSERT_NE(caps.tryCreateEntity(ZKStringToken("Ball"), first), nullptr);
    EXPECT_TRUE(requests.log.empty());

    // Time moves on so that the two balls are not created at the same moment.
    mClock.now += 1.0f;
    ZKURefCountedPtr<IZKPropertyMap> second = kind("Ball");
    ASSERT_NE(caps.tryCreateEntity(ZKStringToken("Ball"), second), nullptr);

    // Exactly one request: the removal is announced, the creation of the second ball is not.
    ASSERT_EQ(requests.log.size(), 1u);
    EXPECT_EQ(requests.log[0].first, "particles/Impact_Touch.psys");
    EXPECT_EQ(requests.log[0].second, 4.0f);
}

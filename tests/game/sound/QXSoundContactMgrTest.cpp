// Contact sounds over a recording sound manager: the event named by the two materials, the
// throttle of recent pairs, the force threshold, the hand's impacts and the faults of bad data.
#include "game/sound/QXSoundContactMgr.h"
#include "core/math/ZKUGUIDGenerator.h"
#include "core/math/ZKUTransform.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/message/ZKUMsg.h"
#include "core/message/ZKUMsgCollision.h"
#include "entity/SettingFakes.h"
#include "entity/ZKEntity.h"
#include "game/app/GameAppTestSupport.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/app/registry/QXPropKeys.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "sound/EmitterSoundLog.h"
#include "sound/SoundTestFrameTime.h"
#include "sound/ZKSoundEmitterFactory.h"
#include "sound/ZKSoundEmitterManager.h"
#include "support/RecordingErrorHandler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// Lets collisions and hand strikes run over the bus into a real contact manager and real emitters.
// Only the setting, the clock, the errors and the sound manager at the far end are test doubles.
class QXSoundContactMgrTest : public GameAppBusTest
{
protected:
    // Runs after mContacts is built. The manager holds mSettings and so finds this setting's
    // entities once a contact arrives.
    QXSoundContactMgrTest() { mSettings.setting = &mSetting; }

    // An entity in the setting's world, with a sound material when one is given.
    ZKEntityHandle entity(unsigned int guid, char const* material = nullptr)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
        map->setProperty(kGUIDToken, guid, kAllocBucketGeneral);
        if (material != nullptr)
        {
            // The material lies in a map of its own inside the entity's. Without one the key is
            // missing, and the contact falls back to the surface type sent with the collision.
            ZKURefCountedPtr<IZKPropertyMap> const sound = newMap();
            sound->setProperty(kSoundMaterialToken, ZKString(material), kAllocBucketGeneral);
            map->setProperty(kEntitySoundDataToken, sound, kAllocBucketGeneral);
        }
        ZKURefCountedPtr<IZKEntity> const made(new (kAllocBucketGeneral) ZKEntity(map));
        mSetting.entities.addEntityToWorld(*made);
        // The local pointer ends with this method and the handle is made from a bare one, so the
        // setting is given the counted pointer to keep the entity alive.
        mSetting.entities.adopt(made);
        return ZKEntityHandle(made.get(), &mSetting.entities);
    }
    // Sends one collision at x = 3. An empty handle stands for a party without an entity, which
    // has only its surface type to sound by.
    void collide(ZKEntityHandle const& a, ZKEntityHandle const& b, eZKSoundSurfaceType surfaceA,
                 eZKSoundSurfaceType surfaceB, float force, int type = ZKUMsgCollision::kCollisionImpact)
    {
        ZKUMsgCollision collision(ZKUMsg::CollisionDetected);
        collision.getFirstParty().mEntity = a;
        collision.getFirstParty().mSurfaceSound = static_cast<unsigned int>(surfaceA);
        collision.getSecondParty().mEntity = b;
        collision.getSecondParty().mSurfaceSound = static_cast<unsigned int>(surfaceB);
        collision.setContact(ZKUVector3(3.0f, 0.0f, 0.0f), ZKUVector3(0.0f, 1.0f, 0.0f), force, false);
        collision.setCollisionType(type);
        mBus.dispatchMessage(collision);
    }
    // The events played since the last call.
    std::vector<std::string> played()
    {
        std::vector<std::string> events;
        for (std::string const& line : mSound.lines)
        {
            if (line.rfind("play ", 0) == 0)
            {
                // Takes the word behind "play ": from "play Play_Collision_Hand_Plush at 6 and
                // notify" the next space is at 30, so 30 - 5 = 25 characters remain, the event's
                // name.
                events.push_back(line.substr(5, line.find(' ', 5) - 5));
            }
        }
        // Drops the switch and parameter lines too, so a test that looks at those must do so
        // before it calls this.
        mSound.lines.clear();
        return events;
    }
    // The manager reads the passed time from the clock, so the delta has to be set before the
    // update.
    void age(float seconds)
    {
        mTime.delta = seconds;
        mContacts.update();
    }

    FakeSetting mSetting;
    FakeSettingManager mSettings;
    ZKUGUIDGenerator mGUIDs{0};
    EmitterSoundLog mSound{mGUIDs};
    SoundTestFrameTime mTime;
    RecordingErrorHandler mErrors;
    ZKSoundEmitterFactory const mFactory;
    ZKSoundEmitterManager mEmitters{mSound, mBus, mGUIDs, mFactory, mTime};
    // Last, because it refers to nearly everything above; it is also the first to be destroyed.
    QXSoundContactMgr mContacts{mBus, mSound, mEmitters, mSettings, mTime, mErrors};
};

TEST_F(QXSoundContactMgrTest, AnImpactPlaysTheLargerMaterialFirstWithItsForceAtTheContact)
{
    ZKEntityHandle const ball = entity(7, "BallRubber");
    ZKEntityHandle const rock = entity(8);
    // The rock is the first party and has no material, so its surface type names it. BallRubber
    // still comes first in the event: the materials' order decides, not the order of the parties.
    collide(rock, ball, kSoundSurfaceTypeRock, kSoundSurfaceTypeSilent, 2.0f);
    // The force has to be set on the emitter before the event starts, so its line must be the
    // first one.
    EXPECT_EQ(mSound.lines.front().rfind("parameter Collision_ImpactForce=2 on ", 0), 0u) << mSound.lines.front();
    EXPECT_EQ(played(), std::vector<std::string>{"Play_Collision_BallRubber_Rock"});

    struct Case
    {
        char const* material;
        eZKSoundSurfaceType other;
        char const* expected;
    };
    unsigned int guid = 20;
    // With no material the first party's own surface, WoodSmall, is used. Squeaky is unknown and
    // orders as Silent, so it goes behind WoodSmall but still appears by its name. A Silent other
    // side gives no event at all; the empty string stands for that.
    for (Case const& c : {Case{"WoodSmall", kSoundSurfaceTypeAnimalLarge, "Play_Collision_WoodSmall_AnimalLarge"},
                          Case{nullptr, kSoundSurfaceTypeWoodSmall, "Play_Collision_WoodSmall_WoodSmall"},
                          Case{"Squeaky", kSoundSurfaceTypeWoodSmall, "Play_Collision_WoodSmall_Squeaky"},
                          Case{"Squeaky", kSoundSurfaceTypeSilent, ""}, Case{nullptr, kSoundSurfaceTypeSilent, ""}})
    {
        collide(entity(guid++, c.material), ZKEntityHandle(), kSoundSurfaceTypeWoodSmall, c.other, 1.5f);
        std::vector<std::string> const events = played();
        EXPECT_EQ(events, *c.expected != '\0' ? std::vector<std::string>{c.expected} : std::vector<std::string>{})
            << (c.material != nullptr ? c.material : "(surface)");
        // Each pass drops the oldest held pair, so the list stays short and can't refuse a later
        // row.
        age(1.0f);
    }
    // Squeaky collides twice but is reported once.
    EXPECT_EQ(mErrors.reports,
              std::vector<std::string>{
                  "Contact sounds: sound material \"Squeaky\" is no surface type; it orders as \"Silent\""});

    // The pair from the start has aged out and 30 is far above the force threshold, so only the
    // collision type can keep this contact silent.
    collide(ball, rock, kSoundSurfaceTypeSilent, kSoundSurfaceTypeRock, 30.0f, ZKUMsgCollision::kCollisionSlowMoving);
    EXPECT_TRUE(played().empty()) << "only impacts sound";
}

TEST_F(QXSoundContactMgrTest, RecentPairsAndSoftTouchesAreRefusedUntilTheOldestPairAgesOut)
{
    ZKEntityHandle const ball = entity(7, "BallRubber");
    ZKEntityHandle const rock = entity(8, "Rock");
    collide(ball, ZKEntityHandle(), kSoundSurfaceTypeSilent, kSoundSurfaceTypeGrass, 0.005f);
    EXPECT_TRUE(played().empty()) << "at most 0.0055 is no impact";
    // Just above the threshold, so it plays. The soft touch before it was not held as a recent
    // pair.
    collide(ball, rock, kSoundSurfaceTypeSilent, kSoundSurfaceTypeSilent, 0.006f);
    EXPECT_EQ(played().size(), 1u);
    collide(rock, ball, kSoundSurfaceTypeSilent, kSoundSurfaceTypeSilent, 5.0f);
    EXPECT_TRUE(played().empty()) << "the same pair, either way round";

    // Eight more pairs make nine; the tenth waits until the timer drops the oldest.
    for (unsigned int guid = 30; guid < 38; ++guid)
    {
        // Each new guid makes a new pair with the rock, so none is refused as a repeat: 8 here and
        // the ball's pair make the 9 that fit.
        collide(entity(guid, "WoodSmall"), rock, kSoundSurfaceTypeSilent, kSoundSurfaceTypeSilent, 1.0f);
    }
    EXPECT_EQ(played().size(), 8u);
    EXPECT_EQ(mContacts.getRecentPairCount(), 9u);
    ZKEntityHandle const late = entity(40, "WoodSmall");
    collide(late, rock, kSoundSurfaceTypeSilent, kSoundSurfaceTypeSilent, 1.0f);
    EXPECT_TRUE(played().empty());
    age(0.5f);
    EXPECT_EQ(mContacts.getRecentPairCount(), 9u) << "only past half a second";
    // The timer now stands at 0.51 and drops one pair, the ball's. The eight others stay, although
    // they are just as old, and the late pair takes the free place: 9 - 1 + 1 = 9.
    age(0.01f);
    collide(late, rock, kSoundSurfaceTypeSilent, kSoundSurfaceTypeSilent, 1.0f);
    EXPECT_EQ(played().size(), 1u);
    collide(rock, ball, kSoundSurfaceTypeSilent, kSoundSurfaceTypeSilent, 5.0f);
    EXPECT_TRUE(played().empty()) << "the first pair aged out, but nine are held again";
    // The timer began again after the last drop, so it takes another half second to free one more
    // place, which the ball's pair then gets.
    age(0.51f);
    collide(rock, ball, kSoundSurfaceTypeSilent, kSoundSurfaceTypeSilent, 5.0f);
    EXPECT_EQ(played().size(), 1u);
}

TEST_F(QXSoundContactMgrTest, TheHandsStrikeSetsItsSwitchAtAnyForce)
{
    // The message below carries only the guid, so the plush has to be in the setting's world for
    // its material to be found.
    entity(9, "Plush");
    ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
    ZKUTransform click;
    click.setTranslation(ZKUVector3(6.0f, 1.0f, 0.0f));
    map->setProperty(kClickTransformToken, click, kAllocBucketGeneral);
    map->setProperty(kGUIDToken, 9u, kAllocBucketGeneral);
    map->setProperty(kSoundImpactPropertyToken, ZKStringToken("Strum"), kAllocBucketGeneral);
    // The map holds no force: a hand strike does not pass through the threshold that collisions
    // have to meet.
    mBus.dispatchMessage(ZKPropertyMapMessage(QXMessageTypes::SoundImpact, map));
    ASSERT_FALSE(mSound.lines.empty());
    // The switch selects how the event sounds, so it must be set on the emitter before the play
    // line.
    EXPECT_EQ(mSound.lines.front().rfind("switch HandCollision=Strum on ", 0), 0u) << mSound.lines.front();
    // The 6 is the x of the click's transform, so the sound comes from where the hand struck and
    // not from the entity.
    EXPECT_NE(std::find(mSound.lines.begin(), mSound.lines.end(), "play Play_Collision_Hand_Plush at 6 and notify"),
              mSound.lines.end());
}

TEST_F(QXSoundContactMgrTest, ANameTooLongOrAnEmptyPoolPlaysNothingAndIsReportedSparingly)
{
    std::string const longName(190, 'X');
    // With its prefix and "_Rock" the event's name would be 15 + 4 + 1 + 190 = 210 characters, too
    // long to be built. Rock stands first in the report because the unknown material orders as
    // Silent.
    collide(entity(7, longName.c_str()), ZKEntityHandle(), kSoundSurfaceTypeSilent, kSoundSurfaceTypeRock, 1.0f);
    EXPECT_TRUE(played().empty());
    ASSERT_EQ(mErrors.reports.size(), 2u) << "the unknown material, then the name";
    EXPECT_EQ(mErrors.reports[1].rfind("Contact sounds: the event for \"Rock\" on \"XXX", 0), 0u) << mErrors.reports[1];

    mErrors.reports.clear();
    // Takes one-time emitters until none is left, so each contact below finds the pool empty.
    while (mEmitters.getOneUseSoundEmitter() != nullptr)
    {
    }
    ZKEntityHandle const rock = entity(8, "Rock");
    // A new guid each time keeps the recent-pair check out of the way. The clock stands at 0, 0.4,
    // 0.8 and 1.2 for the four contacts, so the pause between two reports is longer than 0.8
    // seconds.
    for (unsigned int guid = 50; guid < 54; ++guid)
    {
        collide(entity(guid, "WoodSmall"), rock, kSoundSurfaceTypeSilent, kSoundSurfaceTypeSilent, 1.0f);
        mTime.now += 0.4f;
    }
    EXPECT_TRUE(played().empty());
    EXPECT_EQ(mErrors.reports,
              std::vector<std::string>(2, "Contact sounds: no one-time emitter free; contact not played"))
        << "at 0, not at 0.4 or 0.8, again at 1.2";
    EXPECT_EQ(mContacts.getRecentPairCount(), 0u) << "nothing played, nothing held";
}
} // namespace

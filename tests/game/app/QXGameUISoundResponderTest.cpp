/*
 * Checks that messages asking for an entity's sound end in the right call to the sound manager. A
 * message names an entity by GUID and a sound by key; the responder finds the entity in the
 * current setting, looks the key up in its sound-data maps, and plays the result in 2-D or at a
 * position. The sound manager is a recording fake, and dispatch is immediate, so each test sends
 * and then reads what was played. Missing sound data goes to a recording error handler.
 */
#include "game/tools/QXGameUISoundResponder.h"
#include "core/math/ZKUGUIDGenerator.h"
#include "core/math/ZKUTransform.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUMsg.h"
#include "core/platform/SALWii.h"
#include "core/string/ZKUnicodeString.h"
#include "entity/SettingFakes.h"
#include "entity/ZKEntity.h"
#include "game/app/GameAppTestSupport.h"
#include "property/cache/ZKArchetypePropertyMap.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "sound/IZKSoundManager.h"
#include "sound/SoundTestFrameTime.h"
#include "sound/ZKPlayEntitySoundUpdater.h"
#include "sound/ZKSoundEmitterFactory.h"
#include "sound/ZKSoundEmitterManager.h"
#include "sound/ZKSoundMgrNull.h"
#include "support/RecordingErrorHandler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
// Shared by the fake sound manager and the emitter manager, and kept at namespace scope so that it
// outlives every fixture using it.
ZKUGUIDGenerator sSoundsGUIDs(0);

// Records what is played: 2-D sounds, and positional ones with where they stand and face.
struct Sounds : ZKSoundMgrNull
{
    Sounds() : ZKSoundMgrNull(sSoundsGUIDs) {}
    using ZKSoundMgrNull::play2DSound;
    using ZKSoundMgrNull::play3DSoundAndNotify;
    // Overriding one overload hides the base's others of that name, which is why the using
    // declarations above bring them back.
    void play2DSound(ZKStringToken const& name, bool) override
    {
        played.push_back(std::string("2D ") + name.getStr().c_str());
    }
    void play3DSoundAndNotify(ZKStringToken const& name, ZKUVector3 const& p, ZKUVector3 const& d,
                              ZKUMessage* message) override
    {
        played.push_back(std::string("at ") + name.getStr().c_str());
        position = p;
        facing = d;
        // The fake sends no notification, so it frees the message itself. Deleting a null message
        // does nothing.
        delete message;
    }

    std::vector<std::string> played;
    // Starts away from the origin, so that a check for zero proves the position was really passed
    // in.
    ZKUVector3 position{9.0f, 9.0f, 9.0f};
    ZKUVector3 facing;
};

ZKURefCountedPtr<IZKPropertyMap> newResponderMap()
{
    return ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral);
}

// Builds a sound-data map with one entry, from a key to the name of the sound to play.
ZKURefCountedPtr<IZKPropertyMap> soundData(char const* key, char const* sound)
{
    ZKURefCountedPtr<IZKPropertyMap> map = newResponderMap();
    map->setProperty(ZKPropertyKey(ZKStringToken(key)), ZKStringToken(sound), kAllocBucketGeneral);
    return map;
}

class QXGameUISoundResponderTest : public GameAppBusTest
{
protected:
    QXGameUISoundResponderTest()
    {
        // Two sound-data maps, the entity's own first, then its archetype's.
        ZKURefCountedPtr<IZKPropertyMap> own = newResponderMap();
        // The tests address the entity by this GUID; 8 is used for an entity that isn't in the
        // world.
        own->setProperty(kGUIDToken, 7u, kAllocBucketGeneral);
        own->setProperty(kEntitySoundDataToken, soundData("Splash", "Play_Own_Splash"), kAllocBucketGeneral);
        ZKURefCountedPtr<IZKPropertyMap> archetype = newResponderMap();
        ZKURefCountedPtr<IZKPropertyMap> second = soundData("Splash", "Play_Archetype_Splash");
        // Only the archetype's map names a pick-up sound, so finding it shows that the search goes
        // on past the entity's own map. "Splash" is in both, which shows that the entity's own
        // comes first.
        second->setProperty(kEntityPickUpSoundToken, ZKStringToken("Play_PickUp"), kAllocBucketGeneral);
        archetype->setProperty(kEntitySoundDataToken, second, kAllocBucketGeneral);
        auto* described = new (kAllocBucketGeneral) ZKArchetypePropertyMap(ZKUResourceName(u"kiosk"), own);
        described->addArchetype(archetype);
        mEntity = std::make_unique<ZKEntity>(ZKURefCountedPtr<IZKPropertyMap>(described));
        mSetting.entities.addEntityToWorld(*mEntity);
        mSettings.setting = &mSetting;
    }
    // Members are destroyed in reverse order, so mEntity goes before mSetting. Removing it here
    // keeps the world from holding a pointer to a destroyed entity.
    ~QXGameUISoundResponderTest() override { mSetting.entities.removeEntityFromWorld(*mEntity); }

    void send(unsigned int type, unsigned int guid, char const* key, ZKUTransform const* place = nullptr)
    {
        ZKURefCountedPtr<IZKPropertyMap> map = newResponderMap();
        map->setProperty(kGUIDToken, guid, kAllocBucketGeneral);
        map->setProperty(kEntitySoundDataKeyToken, ZKPropertyKey(ZKStringToken(key)), kAllocBucketGeneral);
        // Without a place the map has no transform at all, which is a different case from carrying
        // an identity transform.
        if (place != nullptr)
        {
            map->setProperty(kTransformToken, *place, kAllocBucketGeneral);
        }
        mBus.dispatchMessage(ZKPropertyMapMessage(type, map));
    }

    FakeSetting mSetting;
    FakeSettingManager mSettings;
    std::unique_ptr<ZKEntity> mEntity;
    Sounds mSounds;
    ZKSoundEmitterFactory const mEmitterFactory;
    SoundTestFrameTime const mTime;
    // Built from the sounds, factory and time declared above it, and used in turn by the responder
    // below. The order of these members therefore matters.
    ZKSoundEmitterManager mEmitters{mSounds, mBus, sSoundsGUIDs, mEmitterFactory, mTime};
    RecordingErrorHandler mErrors;
    QXGameUISoundResponder mResponder{mBus, mSounds, mEmitters, mSettings, mErrors};
};

TEST_F(QXGameUISoundResponderTest, TheFirstSoundDataMapThatNamesTheSoundPlaysIt)
{
    send(ZKUMsg::PlaySoundFromEntityData, 7, "Splash");
    EXPECT_EQ(mSounds.position.x, 0.0f) << "no transform: at the origin";
    EXPECT_EQ(mSounds.facing.z, 1.0f) << "facing the identity's third axis";
    ZKUTransform place;
    place.setTranslation({1.0f, 2.0f, 3.0f});
    send(ZKUMsg::PlaySoundFromEntityData, 7, "Splash", &place);
    EXPECT_EQ(mSounds.position.z, 3.0f);
    send(ZKUMsg::ApplyGlobalSoundEventFromEntityData, 7, "Splash");
    ZKURefCountedPtr<IZKPropertyMap> cursor = newResponderMap();
    // This message carries a handle to the entity and not its GUID, along with no sound key; the
    // responder plays the pick-up sound for it.
    cursor->setProperty(kEntityToken, ZKEntityHandle(mEntity.get(), &mSetting.entities), kAllocBucketGeneral);
    mBus.dispatchMessage(ZKPropertyMapMessage(ZKAMsg::PutEntityOnCursor, cursor));
    EXPECT_EQ(mSounds.played, (std::vector<std::string>{"at Play_Own_Splash", "at Play_Own_Splash",
                                                        "2D Play_Own_Splash", "2D Play_PickUp"}));
}

TEST_F(QXGameUISoundResponderTest, NothingPlaysWithoutAnEmitterAnEntityOrASound)
{
    // Takes one-use emitters until none is left. The positional "Splash" of entity 7, which plays
    // in the test above, then has no emitter to play from.
    while (mEmitters.getOneUseSoundEmitter() != nullptr)
    {
    }
    send(ZKUMsg::PlaySoundFromEntityData, 7, "Splash");
    send(ZKUMsg::PlaySoundFromEntityData, 8, "Splash");
    send(ZKUMsg::ApplyGlobalSoundEventFromEntityData, 8, "Splash");
    send(ZKUMsg::PlaySoundFromEntityData, 7, "Roar");
    mBus.dispatchMessage(ZKUMessage(ZKUMsg::PlaySoundFromEntityData)); // no map
    // With no current setting there is no world to find entity 7 in, so even the 2-D request,
    // which played in the test above, is silent.
    mSettings.setting = nullptr;
    send(ZKUMsg::ApplyGlobalSoundEventFromEntityData, 7, "Splash");
    EXPECT_TRUE(mSounds.played.empty());
    EXPECT_TRUE(mErrors.reports.empty()) << "the entity has sound data, only not this sound";
}

// The updater asks each update for the entity's sound under its key, which the responder plays; a key
// the entity's data does not name, or an entity not in the world, plays nothing.
TEST_F(QXGameUISoundResponderTest, ThePlayEntitySoundUpdaterAsksForTheSoundUnderItsKeyEachUpdate)
{
    ZKPlayEntitySoundUpdater splash(mBus, 7, ZKPropertyKey(ZKStringToken("Splash")));
    splash.update();
    // The second update plays the sound again: the updater sends a request each time and doesn't
    // stop after the first.
    splash.update();
    EXPECT_EQ(mSounds.played, (std::vector<std::string>{"at Play_Own_Splash", "at Play_Own_Splash"}));
    mSounds.played.clear();
    ZKPlayEntitySoundUpdater roar(mBus, 7, ZKPropertyKey(ZKStringToken("Roar")));
    ZKPlayEntitySoundUpdater stranger(mBus, 8, ZKPropertyKey(ZKStringToken("Splash")));
    roar.update();
    stranger.update();
    EXPECT_TRUE(mSounds.played.empty());
}

// Entities whose data holds no sound data play nothing; each description is reported once, however
// many of its entities ask and however often.
TEST_F(QXGameUISoundResponderTest, EntitiesWithoutSoundDataAreReportedOncePerDescription)
{
    SALWii sal; // converts the description names for the report
    SAL::setInstance(&sal);
    std::vector<std::unique_ptr<ZKEntity>> silent;
    // Entities 20 and 21 share the description "Rock", so a report kept per entity would show up
    // as a third entry.
    for (auto const& [guid, description] :
         {std::pair{20u, u"Rock"}, std::pair{21u, u"Rock"}, std::pair{22u, u"Shrub"}})
    {
        ZKURefCountedPtr<IZKPropertyMap> map = newResponderMap();
        map->setProperty(kGUIDToken, guid, kAllocBucketGeneral);
        map->setProperty(kDescriptionNameToken, ZKUnicodeString(description), kAllocBucketGeneral);
        silent.push_back(std::make_unique<ZKEntity>(map));
        mSetting.entities.addEntityToWorld(*silent.back());
    }
    // Each pass asks once by position and once in 2-D, and entity 20 comes round twice. That makes
    // eight requests but only two reports, in the order in which the descriptions were first asked
    // for.
    for (unsigned int guid : {20u, 21u, 22u, 20u})
    {
        ZKPlayEntitySoundUpdater(mBus, guid, ZKPropertyKey(ZKStringToken("Splash"))).update();
        send(ZKUMsg::ApplyGlobalSoundEventFromEntityData, guid, "Splash");
    }
    EXPECT_TRUE(mSounds.played.empty());
    EXPECT_EQ(mErrors.reports,
              (std::vector<std::string>{
                  "Entity sounds: \"Rock\" has no \"EntitySoundData\"; its sounds play nothing",
                  "Entity sounds: \"Shrub\" has no \"EntitySoundData\"; its sounds play nothing"}));
    // The entities are owned by the local vector, so they have to leave the setting's world before
    // it is destroyed.
    for (std::unique_ptr<ZKEntity> const& entity : silent)
        mSetting.entities.removeEntityFromWorld(*entity);
    // The system layer is local to this test, so the global pointer is cleared before it goes out
    // of scope.
    SAL::setInstance(nullptr);
}
} // namespace

// Sound emitters and their manager over a recording sound manager: spot emitters made from data
// and by type name, activation, obstruction and environment; the manager's groups, its frame
// update and its pool of one-time emitters handed back by "SoundFinishedPlaying".
#include "sound/ZKSoundEmitterManager.h"
#include "core/math/ZKUGUIDGenerator.h"
#include "core/math/ZKUVector3.h"
#include "core/message/ZKUMessageManager.h"
#include "core/message/ZKUMsg.h"
#include "core/message/ZKUStringTokenMessage.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/value/ZKPropertyVector.h"
#include "sound/EmitterSoundLog.h"
#include "sound/IZKOneTimeSoundListener.h"
#include "sound/SoundTestFrameTime.h"
#include "sound/ZKSoundEmitterFactory.h"
#include "sound/ZKSoundMgrNull.h"
#include "sound/ZKSoundAreaEmitter.h"
#include "sound/ZKSoundSpotEmitter.h"
#include "support/RecordingErrorHandler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
class ZKSoundEmitterTest : public testing::Test
{
protected:
    // The handlers' message manager is a static pointer to this fixture's bus. It is cleared in
    // the destructor's body, while the bus still exists, so it does not point to a destroyed bus
    // afterwards.
    ZKSoundEmitterTest() { IZKUMessageHandler::setMessageManager(&mBus); }
    ~ZKSoundEmitterTest() override { IZKUMessageHandler::setMessageManager(nullptr); }

    static ZKURefCountedPtr<IZKPropertyMap> newMap()
    {
        return ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral);
    }
    static ZKURefCountedPtr<IZKPropertyVector> names(std::initializer_list<char const*> texts)
    {
        // With no texts this gives an empty list and not a null one, which the test of an area
        // without sounds relies on.
        ZKURefCountedPtr<IZKPropertyVector> list(new ZKPropertyVector);
        for (char const* text : texts)
        {
            list->addProperty(kPropertyType_stringtoken,
                              ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral,
                                                                                     ZKStringToken(text)));
        }
        return list;
    }
    // A spot emitter's data: its name, place, events and the properties of its activation.
    ZKURefCountedPtr<IZKPropertyMap> spotData(char const* name) const
    {
        // Each call builds a new map, so a test can overwrite a key, such as the type, without
        // changing another emitter's data.
        ZKURefCountedPtr<IZKPropertyMap> data = newMap();
        data->setProperty(kTypeToken, ZKStringToken("SpotEmitter"), kAllocBucketGeneral);
        data->setProperty(kNameToken, ZKStringToken(name), kAllocBucketGeneral);
        data->setProperty(kWorldPositionToken, ZKUVector3(4.0f, 0.0f, 0.0f), kAllocBucketGeneral);
        data->setProperty(kActivateEventsToken, names({"Play_Hum", "Play_Chirp"}), kAllocBucketGeneral);
        data->setProperty(kDeactivateEventsToken, names({"Stop_Hum"}), kAllocBucketGeneral);
        ZKURefCountedPtr<IZKPropertyVector> properties(new ZKPropertyVector);
        struct Property
        {
            char const* name;
            char const* text;
            float number;
        };
        // The entries cover four cases: a text makes a switch, a number a parameter, a name with
        // neither a parameter of 0, and an entry without a name is skipped. A null or negative
        // field here means that its key is left out of the map.
        for (Property const& property :
             {Property{"Surface", "Grass", 0.0f}, Property{"Wind", nullptr, 3.0f},
              Property{"Rain", nullptr, -1.0f}, Property{nullptr, "Ignored", 5.0f}})
        {
            ZKURefCountedPtr<IZKPropertyMap> entry = newMap();
            if (property.name != nullptr)
                entry->setProperty(kSoundPropertyNameToken, ZKStringToken(property.name),
                                   kAllocBucketGeneral);
            if (property.text != nullptr)
                entry->setProperty(kSoundPropertyStringValueToken, ZKStringToken(property.text),
                                   kAllocBucketGeneral);
            if (property.number >= 0.0f)
                entry->setProperty(kSoundPropertyNumerticalValueToken, property.number, kAllocBucketGeneral);
            properties->addProperty(
                kPropertyType_propertymap,
                ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, entry));
        }
        data->setProperty(kActivateSoundPropertiesToken, properties, kAllocBucketGeneral);
        return data;
    }
    // The caller owns the emitter that is returned, until it passes it to the manager with
    // addEmitter.
    IZKSoundEmitter* spot(char const* name)
    {
        return mFactory.createEmitterFromPropertyMap(spotData(name), mSound, mEmitters, mGUIDs);
    }

    // The finish message's type, set before the manager subscribes to it.
    struct FinishedType
    {
        FinishedType() { ZKUMsg::SoundFinishedPlaying = 7101; }
        ~FinishedType() { ZKUMsg::SoundFinishedPlaying = 0; }
    } const mFinishedType;
    // Members are destroyed in reverse order, so the bus outlives the manager that is subscribed
    // to it, and the message type above keeps its value until both are gone.
    ZKUMessageManager mBus;
    ZKUGUIDGenerator mGUIDs{0};
    EmitterSoundLog mSound{mGUIDs};
    SoundTestFrameTime mTime;
    RecordingErrorHandler mErrors;
    ZKSoundEmitterFactory const mFactory{&mErrors};
    // Declared last because it is built from the sound log, bus, GUID generator, factory and clock
    // above, and must be destroyed before them.
    ZKSoundEmitterManager mEmitters{mSound, mBus, mGUIDs, mFactory, mTime};
};

TEST_F(ZKSoundEmitterTest, ASpotEmitterFromDataIsPlacedAtOnceAndActivatesOnce)
{
    // Drops what was logged while the fixture was built, so the lines compared below come from
    // this emitter alone.
    mSound.lines.clear();
    std::unique_ptr<IZKSoundEmitter> const made(spot("Brook"));
    ASSERT_NE(made, nullptr);
    // The GUID comes from the generator, so the expected lines are built from it and not from a
    // fixed number.
    std::string const guid = std::to_string(static_cast<ZKSoundSpotEmitter&>(*made).getGUID());
    EXPECT_EQ(emitterText(made->getEmitterName()), "Brook");
    EXPECT_EQ(made->getType(), 0);
    EXPECT_TRUE(made->isSupposedToReceiveObstructionUpdates());
    made->setActive(true);
    // Activating an active emitter sends nothing: each activation line appears once in the
    // expected log.
    made->setActive(true);
    made->setActive(false);
    // The place line is from the creation, with x = 4 from the data and a facing the data does not
    // set. Properties are sent before the events, so the sounds start with their switches and
    // parameters in place. Rain has no value and is sent as 0, and the nameless property is
    // missing.
    EXPECT_EQ(mSound.lines,
              (std::vector<std::string>{"place " + guid + " at 4 facing 1", "switch Surface=Grass on " + guid,
                                        "parameter Wind=3 on " + guid, "parameter Rain=0 on " + guid,
                                        "play Play_Hum on " + guid, "play Play_Chirp on " + guid,
                                        "play Stop_Hum on " + guid}));

    // Without data: nothing sent until moved, and no obstruction updates.
    mSound.lines.clear();
    std::unique_ptr<IZKSoundEmitter> const bare(
        mFactory.createEmitterFromTypeName("SpotEmitter", mSound, mGUIDs));
    ASSERT_NE(bare, nullptr);
    EXPECT_FALSE(bare->isSupposedToReceiveObstructionUpdates());
    EXPECT_TRUE(mSound.lines.empty());

    // Another type or none makes no emitter, with a report; no data, none and no report; only spot
    // emitters are made without data.
    ZKURefCountedPtr<IZKPropertyMap> other = spotData("Meadow");
    other->setProperty(kTypeToken, ZKStringToken("ConeEmitter"), kAllocBucketGeneral);
    EXPECT_EQ(mFactory.createEmitterFromPropertyMap(other, mSound, mEmitters, mGUIDs), nullptr);
    // An empty map is data without a type, so it is reported with an empty name and type, whereas
    // the null map after it is not reported at all.
    EXPECT_EQ(mFactory.createEmitterFromPropertyMap(newMap(), mSound, mEmitters, mGUIDs), nullptr);
    EXPECT_EQ(mFactory.createEmitterFromPropertyMap(nullptr, mSound, mEmitters, mGUIDs), nullptr);
    EXPECT_EQ(mFactory.createEmitterFromTypeName("LinearEmitter", mSound, mGUIDs), nullptr);
    EXPECT_EQ(mErrors.reports,
              (std::vector<std::string>{
                  "Sound emitter \"Meadow\" (type \"ConeEmitter\"): unknown emitter \"Type\"; no emitter made",
                  "Sound emitter \"\" (type \"\"): unknown emitter \"Type\"; no emitter made"}));
}

// Obstruction goes out every frame; an emitter's one environment only when it differs from what its
// game object was last given, which for a new one is none.
TEST_F(ZKSoundEmitterTest, EachFrameEveryEmitterSendsItsObstructionAndItsEnvironmentWhenItChanges)
{
    IZKSoundEmitter* const brook = spot("Brook");
    IZKSoundEmitter* const cave = spot("Cave");
    // The manager takes over both emitters. Without a group argument Brook goes into the default
    // group, while Cave gets a group of its own.
    mEmitters.addEmitter(brook);
    mEmitters.addEmitter(cave, ZKIdentifier(ZKStringToken("Caves")));
    std::string const brookGUID = std::to_string(static_cast<ZKSoundSpotEmitter*>(brook)->getGUID());
    std::string const caveGUID = std::to_string(static_cast<ZKSoundSpotEmitter*>(cave)->getGUID());
    cave->setListenerSoundObstructionValues(0.5f, 0.2f, 0);
    // Values are kept per listener and can be read back, but the frames below send only those of
    // listener 0. Brook was given none, so it sends no obstruction line.
    cave->setListenerSoundObstructionValues(0.9f, 0.9f, 1);
    EXPECT_EQ(cave->getListenerObstructionValue(0), 0.5f);
    EXPECT_EQ(cave->getListenerOcclusionValue(1), 0.9f);
    EXPECT_EQ(brook->getListenerOcclusionValue(0), 0.0f) << "no values for the listener";
    cave->setEnvironmentEffect({ZKStringToken("Hall"), 0.5f});
    // Set before any frame has run, this replaces Hall, and only Cavern is sent.
    cave->setEnvironmentEffect({ZKStringToken("Cavern"), 1.0f});
    // Clears the log, runs one update and returns a copy of what that update sent, so each check
    // sees a single frame.
    auto frame = [this]
    {
        mSound.lines.clear();
        mEmitters.update();
        return mSound.lines;
    };
    std::string const obstruct = "obstruct " + caveGUID + " listener 0 5/2";
    EXPECT_EQ(frame(), (std::vector<std::string>{obstruct, "environment Cavern on " + caveGUID}));
    cave->setEnvironmentEffect({ZKStringToken("Cavern"), 1.0f});
    EXPECT_EQ(frame(), (std::vector<std::string>{obstruct})) << "the same environment again";
    // The same name with another amount counts as a change. The line is sent again, although its
    // text does not show the amount.
    cave->setEnvironmentEffect({ZKStringToken("Cavern"), 0.5f});
    brook->setEnvironmentEffect({ZKStringToken("Hall"), 1.0f});
    // Groups in intern order: the default group's name was made first.
    EXPECT_EQ(frame(), (std::vector<std::string>{"environment Hall on " + brookGUID, obstruct,
                                                 "environment Cavern on " + caveGUID}));
    brook->clearEnvironmentEffects();
    // An effect with a default token as its name ends the environment just as clearing does, so
    // both emitters send the same kind of line.
    cave->setEnvironmentEffect({ZKStringToken(), 1.0f});
    EXPECT_EQ(frame(), (std::vector<std::string>{"no environment on " + brookGUID, obstruct,
                                                 "no environment on " + caveGUID}));
    // Turning the environment off is sent once; after that only the obstruction is repeated.
    EXPECT_EQ(frame(), (std::vector<std::string>{obstruct}));
}

TEST_F(ZKSoundEmitterTest, GroupsHoldOneEmitterPerNameAndTheFirstGroupAnswers)
{
    // Each emitter counts its own deletion.
    struct Counted : ZKSoundSpotEmitter
    {
        Counted(IZKSoundManager& sound, char const* name, int& deleted)
            : ZKSoundSpotEmitter(sound, 1), mDeleted(deleted)
        {
            setName(ZKStringToken(name));
        }
        ~Counted() override { ++mDeleted; }
        // A reference to the test's own counter, so the count can still be read after the emitter
        // is gone.
        int& mDeleted;
    };
    // The emitters write to this local when they are deleted, so all of them must be removed
    // before the test returns. One left in the manager would be deleted with the fixture, after
    // this variable has ended.
    int deleted = 0;
    // The order of these two lines matters: groups are searched in the order their names were
    // interned, so Birds answers before LaterGroup.
    ZKIdentifier const birds(ZKStringToken("Birds"));
    ZKIdentifier const later(ZKStringToken("LaterGroup"));
    auto* const first = new Counted(mSound, "Song", deleted);
    mEmitters.addEmitter(first, birds);
    // Adding this emitter deletes the one that first points to, so that pointer must not be used
    // from here on.
    mEmitters.addEmitter(new Counted(mSound, "Song", deleted), birds);
    EXPECT_EQ(deleted, 1) << "the same name in the same group replaces";
    auto* const other = new Counted(mSound, "Song", deleted);
    // Names have to be unique only within a group, so this Song is added next to the one in Birds
    // and nothing is deleted.
    mEmitters.addEmitter(other, later);
    EXPECT_EQ(deleted, 1);
    EXPECT_TRUE(mEmitters.isEmitterInGroup(ZKStringToken("Song"), later));
    EXPECT_NE(mEmitters.getEmitter(ZKStringToken("Song")), other) << "Birds was interned first";
    // The group already exists from the first addEmitter, so adding it again is refused.
    EXPECT_FALSE(mEmitters.addEmitterGroup(birds));

    // An unknown group is ignored: no group is made and nothing is activated.
    mEmitters.setEmitterGroupActive(ZKIdentifier(ZKStringToken("NoSuchGroup")), true);
    mEmitters.setEmitterGroupActive(later, true);
    EXPECT_TRUE(other->isActive());
    // Removes just the emitter that getEmitter would find, the one in Birds. The one in LaterGroup
    // stays and answers to the name from now on.
    mEmitters.removeEmitter(ZKStringToken("Song"));
    EXPECT_EQ(deleted, 2);
    EXPECT_EQ(mEmitters.getEmitter(ZKStringToken("Song")), other);
    // Removing a group deletes the emitters in it.
    mEmitters.removeEmitterGroup(later);
    EXPECT_EQ(deleted, 3);
    EXPECT_EQ(mEmitters.getEmitterGroupConst(later), nullptr);
    // Removing a name or a group that is already gone does nothing, and the count stays at 3.
    mEmitters.removeEmitter(ZKStringToken("Song"));
    mEmitters.removeEmitterGroup(later);
    EXPECT_EQ(deleted, 3);
}

TEST_F(ZKSoundEmitterTest, OneTimeEmittersComeBackToThePoolsEndWhenTheirSoundEnds)
{
    struct Listener : IZKOneTimeSoundListener
    {
        void notifyOneTimeEmitterUsageStop(IZKSoundEmitter const* emitter) override
        {
            told.push_back(emitterText(emitter->getEmitterName()));
        }
        std::vector<std::string> told;
    } listener, gone;
    mEmitters.registerForOneUseSoundNotification(&listener);
    // Registering the same listener twice must not make it hear twice, which the single entry in
    // told confirms below.
    mEmitters.registerForOneUseSoundNotification(&listener);
    mEmitters.registerForOneUseSoundNotification(&gone);
    mEmitters.unregisterForOneUseSoundNotification(&gone);

    // Takes the emitter at the front of the pool and puts it into the one-time group for as long
    // as it is on loan.
    IZKSoundEmitter* const first = mEmitters.getOneUseSoundEmitter();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(emitterText(first->getEmitterName()), "OneTimeUseSpotEmitter1");
    EXPECT_TRUE(
        mEmitters.isEmitterInGroup(first->getEmitterName(), ZKSoundEmitterManager::getOneTimeGroup()));
    first->setWorldPos(ZKUVector3(7.0f, 0.0f, 0.0f));
    mSound.lines.clear();
    // A one-time emitter plays with a notify message, at the position set just before. That
    // message is what later brings the emitter back.
    first->emitSound(ZKStringToken("Play_Splash"));
    EXPECT_EQ(mSound.lines, (std::vector<std::string>{"play Play_Splash at 7 and notify"}));
    ASSERT_EQ(mSound.finished.size(), 1u);
    // The pool holds 50 emitters and one is on loan.
    EXPECT_EQ(mEmitters.getFreeOneTimeEmitterCount(), 49u);

    // A finish naming no emitter on loan changes nothing; the emitter's own finish returns it.
    mBus.dispatchMessage(ZKUStringTokenMessage(ZKUMsg::SoundFinishedPlaying, ZKStringToken("Elsewhere")));
    mBus.dispatchMessage(*mSound.finished.front());
    // The log still owns the message, so it can be sent again. By now the emitter is no longer on
    // loan, so the listener is not told twice and the free count does not go past 50.
    mBus.dispatchMessage(*mSound.finished.front());
    EXPECT_EQ(listener.told, (std::vector<std::string>{"OneTimeUseSpotEmitter1"}));
    EXPECT_TRUE(gone.told.empty());
    EXPECT_EQ(mEmitters.getFreeOneTimeEmitterCount(), 50u);
    EXPECT_FALSE(
        mEmitters.isEmitterInGroup(first->getEmitterName(), ZKSoundEmitterManager::getOneTimeGroup()));

    // Loans come from the front: the second emitter next, the returned first one last.
    std::vector<std::string> lent;
    // Borrows until the pool is empty, which the null result shows. The emitter returned above
    // went to the end of the pool, so it is the last of the 50.
    while (IZKSoundEmitter* const emitter = mEmitters.getOneUseSoundEmitter())
    {
        lent.push_back(emitterText(emitter->getEmitterName()));
    }
    ASSERT_EQ(lent.size(), 50u);
    EXPECT_EQ(lent.front(), "OneTimeUseSpotEmitter2");
    EXPECT_EQ(lent.back(), "OneTimeUseSpotEmitter1");
    EXPECT_EQ(mEmitters.getOneUseSoundEmitter(), nullptr) << "the 51st loan";
}
// An area over the box 10 +- (2, 0, 1) with the given delays, limit and sounds.
ZKURefCountedPtr<IZKPropertyMap> areaData(ZKURefCountedPtr<IZKPropertyMap> data, float minDelay, float maxDelay,
                                          int limit, ZKURefCountedPtr<IZKPropertyVector> sounds)
{
    data->setProperty(kTypeToken, ZKStringToken("AreaEmitter"), kAllocBucketGeneral);
    data->setProperty(kNameToken, ZKStringToken("Meadow"), kAllocBucketGeneral);
    data->setProperty(kWorldPositionToken, ZKUVector3(10.0f, 0.0f, 0.0f), kAllocBucketGeneral);
    // The negative x counts by its size: the sounds are expected between 10 - 2 = 8 and 10 + 2 =
    // 12, with z between -1 and 1.
    data->setProperty(kSoundXYZDimensionsToken, ZKUVector3(-2.0f, 0.0f, 1.0f), kAllocBucketGeneral);
    data->setProperty(kSoundMinDelayToken, minDelay, kAllocBucketGeneral);
    data->setProperty(kSoundMaxDelayToken, maxDelay, kAllocBucketGeneral);
    data->setProperty(kMaxSimultaneousSoundsToken, limit, kAllocBucketGeneral);
    data->setProperty(kListOfSoundsToken, sounds, kAllocBucketGeneral);
    return data;
}

TEST_F(ZKSoundEmitterTest, AnAreaSpawnsItsSoundsInItsBoxThroughOneTimeEmittersWithinItsLimit)
{
    // A maximum below the minimum is the minimum; a limit of 0 is 1.
    std::unique_ptr<IZKSoundEmitter> const area(mFactory.createEmitterFromPropertyMap(
        areaData(newMap(), 5.0f, 2.0f, 0, names({"Play_Chirp", "Play_Tweet"})), mSound, mEmitters, mGUIDs));
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->getType(), 2);
    EXPECT_FALSE(area->isSupposedToReceiveObstructionUpdates());
    auto const& typed = static_cast<ZKSoundAreaEmitter const&>(*area);
    // Minimum 5 with maximum 2 gives a range from 5 to 5, so the delay is not random here and the
    // updates below can use exact times.
    EXPECT_EQ(typed.getSpawnDelay(), 5.0f);
    EXPECT_EQ(typed.getMaxSimultaneousSounds(), 1u);
    mSound.lines.clear();
    area->emitSound(ZKStringToken("Play_Never"));
    EXPECT_TRUE(mSound.lines.empty()) << "its own game object plays nothing";

    // Exactly 5 seconds is not enough; the next 0.01 brings the total to 5.01 and the sound is
    // spawned.
    area->update(5.0f);
    EXPECT_TRUE(mSound.lines.empty()) << "not before the delay is exceeded";
    area->update(0.01f);
    ASSERT_EQ(mSound.finished.size(), 1u);
    std::string const played = mSound.lines.back();
    // Which of the two sounds is picked and where in the box it plays are not fixed, so only the
    // start of the line is compared. Calling rfind with position 0 tests for a prefix.
    EXPECT_TRUE(played.rfind("play Play_Chirp at ", 0) == 0 || played.rfind("play Play_Tweet at ", 0) == 0)
        << played;
    // One sound is playing, so the one-time group holds a single emitter, and its first entry is
    // the one the area spawned.
    IZKSoundEmitter const* const loaned = mEmitters.getEmitterGroupConst(ZKSoundEmitterManager::getOneTimeGroup())
                                              ->begin()
                                              ->second;
    ZKUVector3 const at = loaned->getWorldPos();
    EXPECT_TRUE(at.x >= 8.0f && at.x <= 12.0f && at.y == 0.0f && at.z >= -1.0f && at.z <= 1.0f);

    // One sound at a time: the next spawn falls due but is skipped until the first one ends.
    area->update(5.01f);
    EXPECT_EQ(mSound.finished.size(), 1u);
    // The end of the first sound returns its emitter and makes room under the limit of 1, so the
    // next delay that runs out spawns again.
    mBus.dispatchMessage(*mSound.finished.front());
    area->update(5.01f);
    EXPECT_EQ(mSound.finished.size(), 2u);
    EXPECT_TRUE(mErrors.reports.empty());
}

TEST_F(ZKSoundEmitterTest, DataThatCannotSoundIsReportedAndStaysSilentOrStill)
{
    std::unique_ptr<IZKSoundEmitter> const area(mFactory.createEmitterFromPropertyMap(
        areaData(newMap(), 0.0f, 0.0f, 2, names({})), mSound, mEmitters, mGUIDs));
    ASSERT_NE(area, nullptr);
    // The delay is 0, so this update is long enough to spawn. With no sounds to choose from it
    // does not borrow an emitter either, and all 50 stay free.
    area->update(1.0f);
    EXPECT_TRUE(mSound.finished.empty());
    EXPECT_EQ(mEmitters.getFreeOneTimeEmitterCount(), 50u);

    // The spot data has no points for a line, so with the type changed the emitter is still made,
    // but it has no line to move along.
    ZKURefCountedPtr<IZKPropertyMap> line = spotData("Fence");
    line->setProperty(kTypeToken, ZKStringToken("LinearEmitter"), kAllocBucketGeneral);
    std::unique_ptr<IZKSoundEmitter> const still(mFactory.createEmitterFromPropertyMap(line, mSound, mEmitters, mGUIDs));
    ASSERT_NE(still, nullptr);
    // Far from the emitter's place at x = 4, so any move towards the listener would show in the
    // position.
    mSound.listener = ZKUVector3(-30.0f, 0.0f, 0.0f);
    still->update(1.0f);
    EXPECT_EQ(still->getWorldPos().x, 4.0f);
    // One report for each emitter, in the order they were made; the updates do not add more.
    EXPECT_EQ(mErrors.reports,
              (std::vector<std::string>{
                  "Sound emitter \"Meadow\" (type \"AreaEmitter\"): an area emitter without \"ListOfSounds\" spawns nothing",
                  "Sound emitter \"Fence\" (type \"LinearEmitter\"): a linear emitter needs two \"SoundEmitterDataPoints\" or "
                  "more to move"}));
}

TEST_F(ZKSoundEmitterTest, ALinearEmitterMovesTwiceASecondToTheLinesPointNearestTheListener)
{
    ZKURefCountedPtr<IZKPropertyMap> data = spotData("Fence");
    data->setProperty(kTypeToken, ZKStringToken("LinearEmitter"), kAllocBucketGeneral);
    ZKURefCountedPtr<IZKPropertyVector> points(new ZKPropertyVector);
    // The five points form steps with four segments, so the nearest point may lie on a middle
    // segment and not just at an end.
    for (ZKUVector3 const& point : {ZKUVector3(0.0f, 0.0f, 0.0f), ZKUVector3(10.0f, 0.0f, 0.0f),
                                    ZKUVector3(10.0f, 0.0f, 10.0f), ZKUVector3(20.0f, 0.0f, 10.0f),
                                    ZKUVector3(20.0f, 0.0f, 20.0f)})
    {
        points->addProperty(kPropertyType_vector3,
                            ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, point));
    }
    data->setProperty(kSoundEmitterDataPointsToken, points, kAllocBucketGeneral);
    std::unique_ptr<IZKSoundEmitter> const line(mFactory.createEmitterFromPropertyMap(data, mSound, mEmitters, mGUIDs));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->getType(), 3);
    EXPECT_TRUE(line->isSupposedToReceiveObstructionUpdates());

    // Beside the third segment, (10 0 10) to (20 0 10).
    mSound.listener = ZKUVector3(14.0f, 3.0f, 12.0f);
    line->update(0.5f);
    EXPECT_EQ(line->getWorldPos().x, 4.0f) << "not before half a second is exceeded";
    // The time adds up over the updates: 0.5 + 0.01 is more than half a second, so the emitter now
    // jumps straight to the nearest point.
    line->update(0.01f);
    EXPECT_EQ(line->getWorldPos().x, 14.0f);
    EXPECT_EQ(line->getWorldPos().y, 0.0f);
    EXPECT_EQ(line->getWorldPos().z, 10.0f);
    // Equally near the first two segments: the earlier one's point.
    mSound.listener = ZKUVector3(5.0f, 0.0f, 5.0f);
    // More than half a second in one step, so the emitter moves again whatever time was left over
    // from the last move.
    line->update(0.6f);
    EXPECT_EQ(line->getWorldPos().x, 5.0f);
    EXPECT_EQ(line->getWorldPos().z, 0.0f);
    EXPECT_TRUE(mErrors.reports.empty());
}
} // namespace

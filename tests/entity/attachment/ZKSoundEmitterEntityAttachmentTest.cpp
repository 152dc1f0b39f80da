// Sound-emitter attachments on an animal: their emitters' names and group, which attachment a
// targeted sound or sound property reaches, the animal's switches, following the entity; and the
// mesh-transform sound effect that sounds through them when the entity is squashed.
#include "entity/attachment/ZKSoundEmitterEntityAttachment.h"
#include "console/OS.h"
#include "core/math/ZKUGUIDGenerator.h"
#include "core/math/ZKUTransform.h"
#include "core/message/ZKUMsgPlaySoundFromEntity.h"
#include "core/message/ZKUSetSoundPropertyForEntityMessage.h"
#include "entity/EntityTestSupport.h"
#include "entity/attachment/AttachmentFakes.h"
#include "entity/attachment/ZKSoundEmitterEntityAttachmentFactory.h"
#include "entity/render/ZKOnMeshTransformSoundEffect.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "sound/EmitterSoundLog.h"
#include "sound/SoundTestFrameTime.h"
#include "sound/ZKSoundEmitterBase.h"
#include "sound/ZKSoundEmitterFactory.h"
#include "sound/ZKSoundEmitterManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Each test makes attachments through attach, calls their world and update hooks by hand and sends
// messages over the bus. The log turns the resulting sound calls into lines of text, so the
// expectations compare whole lists and check the order of the calls too.
class ZKSoundEmitterEntityAttachmentTest : public EntityTest
{
protected:
    static constexpr unsigned int kAnimal = 42;

    // The properties set here come back as switch lines in the tests: the family as Animal_Type,
    // the baby flag as Animal_Age=Young and personality 2 as VocalPersonality_High. The x of 6 is
    // the 6 in the "place" lines.
    ZKSoundEmitterEntityAttachmentTest()
    {
        IZKEntity& animal = spawn(kAnimal, "Tapir");
        animal.setProperty(kAnimalFamilyToken, ZKStringToken("StrongHoofed"), kAllocBucketGeneral);
        animal.setProperty(kIsBabyAnimalToken, true, kAllocBucketGeneral);
        animal.setProperty(kPersonalityAudioToken, 2, kAllocBucketGeneral);
        ZKUTransform at;
        at.setTranslation(ZKUVector3(6.0f, 0.0f, 0.0f));
        animal.setWorldTransform(at, false);
        mAnimal = &animal;
    }

    // An attachment made by its factory from data naming its spot emitter.
    std::unique_ptr<IZKAttachment> attach(char const* attachment, char const* emitter, bool defaultBus,
                                          char const* type = "SpotEmitter")
    {
        ZKURefCountedPtr<IZKPropertyMap> data = newMap();
        data->setProperty(kTypeToken, ZKStringToken(type), kAllocBucketGeneral);
        data->setProperty(kNameToken, ZKStringToken(emitter), kAllocBucketGeneral);
        data->setProperty(kDefaultBusToken, defaultBus, kAllocBucketGeneral);
        // The factory lives only for this call, while the log, the emitter manager and the id
        // source it is given are fixture members, which outlive the attachments the tests hold as
        // locals.
        ZKSoundEmitterEntityAttachmentFactory factory(mBus, mAttachments.getRegistry(), mSound, mEmitters,
                                                      mEmitterFactory, mGUIDs);
        return std::unique_ptr<IZKAttachment>(
            factory.create(ZKStringToken(attachment), ZKStringToken(), data, mAnimal));
    }
    // The log names an emitter by its GUID, so the expected lines are built from this text. A name
    // the manager does not hold gives "none" instead of a null dereference.
    std::string guidOf(char const* emitter)
    {
        IZKSoundEmitter const* const found = mEmitters.getEmitter(ZKStringToken(emitter));
        return found != nullptr ? std::to_string(static_cast<ZKSoundEmitterBase const*>(found)->getGUID())
                                : "none";
    }

    // Declaration order matters, since members are built top down: the log is built from the id
    // source, and the manager from the log, the id source, the emitter factory and the clock.
    // Destruction runs the other way, so the manager goes before what it was built from.
    ZKUGUIDGenerator mGUIDs{1000};
    EmitterSoundLog mSound{mGUIDs};
    SoundTestFrameTime mTime;
    ZKSoundEmitterFactory const mEmitterFactory;
    ZKSoundEmitterManager mEmitters{mSound, mBus, mGUIDs, mEmitterFactory, mTime};
    FakeAttachmentMgr mAttachments;
    IZKEntity* mAnimal = nullptr;
};

TEST_F(ZKSoundEmitterEntityAttachmentTest,
       TargetedSoundsReachTheNamedOrTheDefaultAttachmentWithTheAnimalsSwitches)
{
    std::unique_ptr<IZKAttachment> const body = attach("Body", "Voice", true);
    // Body was made with the default bus flag and Tail without it, which decides where a message
    // that names no attachment ends up.
    std::unique_ptr<IZKAttachment> const tail = attach("Tail", "Swish", false);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->getType(), IZKAttachment::kSoundEmitter);
    ZKIdentifier const group(ZKStringToken("42"));
    EXPECT_TRUE(mEmitters.isEmitterInGroup(ZKStringToken("Voice-Body-42"), group));
    EXPECT_TRUE(mEmitters.isEmitterInGroup(ZKStringToken("Swish-Tail-42"), group));
    std::string const voice = guidOf("Voice-Body-42");
    std::string const swish = guidOf("Swish-Tail-42");

    // Creation may already have logged lines; the list compared below starts here.
    mSound.lines.clear();
    // Only Body gets these two calls, so the expected list holds two "place" lines for its emitter
    // and none for Tail's.
    body->handleEntityAddedToWorld();
    body->update();
    mBus.dispatchTargetedMessage(kAnimal,
                                 ZKUMsgPlaySoundFromEntity(ZKStringToken("Play_Moo"), ZKStringToken()));
    // A sound given by number instead of by name is logged as "#77"; naming Tail sends it past the
    // default attachment.
    mBus.dispatchTargetedMessage(kAnimal, ZKUMsgPlaySoundFromEntity(77u, ZKStringToken("Tail")));
    // The map names a sound but no attachment, so this one goes to the default attachment as well.
    ZKURefCountedPtr<IZKPropertyMap> named = newMap();
    named->setProperty(kSoundNameToken, ZKStringToken("Play_Snort"), kAllocBucketGeneral);
    mBus.dispatchTargetedMessage(kAnimal, ZKUMsgPlaySoundFromEntity(named));
    // Entity 7 is not the animal, so this message must leave no line in the log.
    mBus.dispatchTargetedMessage(7, ZKUMsgPlaySoundFromEntity(ZKStringToken("Play_Other"), ZKStringToken()));
    // With an empty value name the number is used, giving a parameter; with a value name, as in
    // the next message, a switch is set and the number does not appear.
    mBus.dispatchTargetedMessage(
        kAnimal, ZKUSetSoundPropertyForEntityMessage(ZKStringToken("Wind"), ZKStringToken(), 3.0f));
    mBus.dispatchTargetedMessage(
        kAnimal, ZKUSetSoundPropertyForEntityMessage(ZKStringToken("Surface"), ZKStringToken("Mud"), 0.0f));
    // Each line stops after "on " so that the GUID of the emitter that plays can be appended.
    std::vector<std::string> const switches{"switch Animal_Type=StrongHoofed on ",
                                            "switch Animal_Age=Young on ",
                                            "switch VocalPersonality_Type=VocalPersonality_High on "};
    // Placed where the entity stands, then facing its Z axis.
    std::vector<std::string> expected{"place " + voice + " at 6 facing 1",
                                      "place " + voice + " at 6 facing 0"};
    // All three switches are expected again before each play, even the second one on the same
    // emitter, so nothing is remembered from the earlier sound.
    for (auto const& [emitter, sound] :
         {std::pair{voice, "Play_Moo"}, std::pair{swish, "#77"}, std::pair{voice, "Play_Snort"}})
    {
        for (std::string const& line : switches)
        {
            expected.push_back(line + emitter);
        }
        expected.push_back("play " + std::string(sound) + " on " + emitter);
    }
    expected.push_back("parameter Wind=3 on " + voice);
    expected.push_back("switch Surface=Mud on " + voice);
    EXPECT_EQ(mSound.lines, expected);
    EXPECT_TRUE(mEmitters.getEmitter(ZKStringToken("Voice-Body-42"))->isActive());

    // Both updated every frame.
    mAttachments.registry.update();
    // Tail is in the list although this test never told it that its entity was added to the world.
    ASSERT_EQ(mAttachments.registry.getAttachmentList().size(), 2u);
}

TEST_F(ZKSoundEmitterEntityAttachmentTest, ASquashHarderThanTheMinimumSoundsAtMostOncePerDelay)
{
    std::unique_ptr<IZKAttachment> body = attach("Body", "Voice", true);
    std::string const voice = guidOf("Voice-Body-42");
    // The pushes below show how the numbers act: 0.5 is the delay in the clock's units and 1.0 the
    // force to exceed. The effect reaches the emitter only through messages to the animal, so Body
    // has to exist as the default attachment.
    ZKOnMeshTransformSoundEffect effect(mBus, mTime, ZKStringToken("Play_Squeak"), kAnimal, 0.5f, 1.0f);
    mSound.lines.clear();
    struct Push
    {
        float now;
        float force;
    };
    // The force of 0.5 is too weak and 3.0 at 0.1 sounds. The push at 0.3 comes only 0.2 later and
    // stays silent, a force of 0 logs nothing at all, and 1.5 at 0.7 sounds because 0.6 has
    // passed.
    for (Push const push :
         {Push{0.0f, 0.5f}, Push{0.1f, 3.0f}, Push{0.3f, 2.0f}, Push{0.7f, 0.0f}, Push{0.7f, 1.5f}})
    {
        mTime.now = push.now;
        effect.updateTransformModification(push.force, ZKUVector3());
    }
    std::string const squeak = "play Play_Squeak on " + voice;
    std::vector<std::string> const switches{"switch Animal_Type=StrongHoofed on " + voice,
                                            "switch Animal_Age=Young on " + voice,
                                            "switch VocalPersonality_Type=VocalPersonality_High on " + voice};
    // The impact parameter is twice the force, 0.5 giving 1 and 3.0 giving 6. It is sent even when
    // no sound follows, and before the sound when one does.
    std::vector<std::string> expected{"parameter Collision_ImpactForce=1 on " + voice,
                                      "parameter Collision_ImpactForce=6 on " + voice};
    expected.insert(expected.end(), switches.begin(), switches.end());
    expected.push_back(squeak);
    expected.push_back("parameter Collision_ImpactForce=4 on " + voice);
    expected.push_back("parameter Collision_ImpactForce=3 on " + voice);
    expected.insert(expected.end(), switches.begin(), switches.end());
    expected.push_back(squeak);
    EXPECT_EQ(mSound.lines, expected);

    // The clock still stands at 0.7, when the original last sounded. The copy can only sound at
    // once if it does not take over that time.
    std::unique_ptr<IZKRMeshTransformModifier> const copy(effect.clone());
    mSound.lines.clear();
    copy->updateTransformModification(3.0f, ZKUVector3());
    EXPECT_EQ(mSound.lines.back(), squeak) << "a clone starts with no sound played";

    body.reset();
    EXPECT_EQ(mEmitters.getEmitter(ZKStringToken("Voice-Body-42")), nullptr) << "the emitter goes with it";
}

TEST_F(ZKSoundEmitterEntityAttachmentTest, DataOfNoKnownEmitterTypeIsReportedAndPlaysNothing)
{
    // Static because a lambda that converts to a plain function pointer cannot capture a local
    // variable.
    static std::vector<std::string> reports;
    // The handler is global to the process, so the earlier one is kept and put back before the
    // expectations run.
    OSStandInReportHandler const previous =
        OSStandInSetReportHandler([](char const* text) { reports.emplace_back(text); });
    // An attachment is still returned for the unknown type, and the calls below must work on it
    // without an emitter.
    std::unique_ptr<IZKAttachment> const odd = attach("Body", "Voice", true, "ConeEmitter");
    mSound.lines.clear();
    odd->handleEntityAddedToWorld();
    odd->update();
    mBus.dispatchTargetedMessage(kAnimal,
                                 ZKUMsgPlaySoundFromEntity(ZKStringToken("Play_Moo"), ZKStringToken()));
    OSStandInSetReportHandler(previous);
    EXPECT_TRUE(mSound.lines.empty());
    // Exactly one report is expected, although the attachment is also added, updated and sent a
    // sound.
    EXPECT_EQ(reports,
              (std::vector<std::string>{"Sound emitter attachment Body of entity 42: its data names no "
                                        "emitter type this game makes; it plays nothing\n"}));
}
} // namespace

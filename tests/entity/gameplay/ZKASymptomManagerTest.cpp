/*
 * Tests how symptoms are drawn, placed on an animal's bones, cured and turned into a "Healing"
 * moment, and how a generator controller drives the same manager by messages and by time. The
 * fixture builds one animal with three known bone positions and a listener that counts healings. A
 * test makes a symptom list, gives it to a manager and reads the active symptoms. Minor symptoms
 * take a bone each, while a major one, marked by requiresMagicMoment, halts generation until it is
 * cleared.
 */
#include "entity/gameplay/ZKASymptomManager.h"
#include "core/math/ZKURandom.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUIntMessage.h"
#include "entity/IZKController.h"
#include "entity/SpawningFakes.h"
#include "entity/gameplay/ZKASymptomGeneratorControllerFactory.h"
#include "entity/gameplay/ZKASymptomManagerMap.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/value/ZKPropertyVector.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>

namespace
{
constexpr unsigned int kAnimalGUID = 7;

// Each bone at its own place.
class Bones : public FakeBehaviorComponent
{
public:
    bool getBoneTransform(ZKStringToken const& bone, ZKUTransform& out) const override
    {
        // An unknown bone returns false and leaves out as it was. A known one sets just the
        // translation, so any rotation is the caller's.
        auto const found = at.find(bone.getStr().c_str());
        if (found == at.end())
        {
            return false;
        }
        out.setTranslation(found->second);
        return true;
    }
    std::map<std::string, ZKUVector3> at;
};

// Answers chooseIndex with a set value and remembers what it was asked.
class FixedSymptomRandom : public IZKURandom
{
public:
    int getRandomInteger() const override { return 0; }
    float getRandomFloat() const override { return 0.0f; }
    int getRandomInteger(int a, int) const override { return a; }
    float getRandomFloat(float a, float) const override { return a; }
    int chooseIndex(unsigned long n) const override
    {
        // The total is kept so that a test can check the sum of the weights. draw is returned
        // unchecked, even when it is not below n.
        asked = n;
        return draw;
    }
    int draw = 0;
    mutable unsigned long asked = 0;
};

// The "Healing" moments started on the animal.
class Healings : public ZKUListener
{
public:
    explicit Healings(IZKUMessageHandler& bus) : ZKUListener(bus)
    {
        // Bound to the animal's GUID, so a moment sent to another entity is not counted.
        bus.subscribeToTargetedMessage(kAnimalGUID, ZKAMsg::ForceMagicMoment, this);
    }
    void processMessage(ZKUMessage const& message) override
    {
        auto const& map = *static_cast<ZKPropertyMapMessage const&>(message).getVal();
        // Checked on arrival, so a moment with another state fails a test even when the count is
        // right.
        EXPECT_STREQ(map.getPropertyConst<ZKIdentifier>(kStateIDToken).getToken().getStr().c_str(),
                     "Healing");
        ++count;
    }
    int count = 0;
};

struct Spec
{
    char const* name;
    char const* bone;
    bool major;
    // Equal by default, so the draw favours no symptom.
    unsigned int weight = 1000;
};

class SymptomTest : public EntityTest
{
protected:
    SymptomTest()
    {
        mAnimalMap = description(kAnimalGUID, "Okapi");
        mAnimal = build(mAnimalMap);
        mBones = new Bones;
        mBones->at = {
            {"Head", ZKUVector3(0, 2, 0)}, {"Leg", ZKUVector3(0, 0, 0)}, {"Tail", ZKUVector3(-2, 1, 0)}};
        // The map holds a counted reference while mBones stays a plain pointer. The animal was
        // built from this map earlier, and later changes are expected to reach it, as with the
        // scale in the distance test.
        mAnimalMap->setProperty(kBehaviorComponentToken, ZKURefCountedPtr<IZKBehaviorComponent>(mBones),
                                kAllocBucketGeneral);
    }

    ZKURefCountedPtr<IZKPropertyVector> list(std::vector<Spec> const& specs)
    {
        ZKURefCountedPtr<IZKPropertyVector> const symptoms(new ZKPropertyVector);
        for (Spec const& s : specs)
        {
            ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
            map->setProperty(kDescriptionLocIDToken, ZKStringToken(s.name), kAllocBucketGeneral);
            map->setProperty(kBoneNameToken, ZKStringToken(s.bone), kAllocBucketGeneral);
            map->setProperty(kRequiresMagicMomentToken, s.major, kAllocBucketGeneral);
            map->setProperty(kWeightToken, s.weight, kAllocBucketGeneral);
            symptoms->addProperty(
                kPropertyType_propertymap,
                ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, map));
        }
        return symptoms;
    }
    ZKURefCountedPtr<IZKPropertyVector> sample()
    {
        // Cough and Sneeze share the Head, so at most three minor symptoms fit on distinct bones.
        // Fever is the one major symptom and also sits on the Head, which it may share with a
        // minor one.
        return list({{"Cough", "Head", false},
                     {"Sneeze", "Head", false},
                     {"Limp", "Leg", false},
                     {"Itch", "Tail", false},
                     {"Fever", "Head", true}});
    }

    ZKURefCountedPtr<IZKPropertyMap> mAnimalMap;
    ZKURefCountedPtr<ZKEntity> mAnimal;
    Bones* mBones;
    Healings mHealings{mBus};
};
} // namespace

// Over many seeds: two symptoms on free bones, then only a major one, which starts "Healing" and
// blocks generation until cleared.
TEST_F(SymptomTest, TheLastPlaceTakesOnlyAMajorSymptomAndAMajorOneBlocksGeneration)
{
    ZKURefCountedPtr<IZKPropertyVector> const symptoms = sample();
    for (unsigned int seed = 1; seed <= 40; ++seed)
    {
        // Seeded before the manager draws, so that a failing seed, printed by the checks, can be
        // repeated.
        ZKURandom::setRandomSeed(seed);
        ZKASymptomManager manager(mBus, symptoms.get(), *mAnimal, 3);
        int const healingsBefore = mHealings.count;
        // Six calls are more than can succeed with room for 3. Minor symptoms may take two places
        // and the last is left for Fever; the calls after it must add nothing, or the last active
        // symptom would not be the major one.
        for (int i = 0; i < 6; ++i)
        {
            manager.generateSymptom();
        }
        // A live reference that changes with the manager, which is why the size is copied before
        // the last generateSymptom().
        auto const& active = manager.getActiveSymptoms();
        ZKASymptom const& treated = manager.getMagicMomentSymptom();
        ASSERT_FALSE(treated.name.empty()) << seed;
        EXPECT_TRUE(active.back()->requiresMagicMoment) << seed;
        EXPECT_EQ(mHealings.count, healingsBefore + 1) << seed;
        std::set<std::string> bones;
        for (ZKASymptom const* s : active)
        {
            if (!s->requiresMagicMoment)
            {
                // insert() gives false for a bone already seen. The major symptom is left out, as
                // it may lie on an occupied bone.
                EXPECT_TRUE(bones.insert(s->boneName.getStr().c_str()).second) << seed;
            }
        }
        // An upper bound, since Fever drawn before the last place would stop generation early.
        EXPECT_LE(active.size(), 3u);

        manager.clearSymptom(treated);
        EXPECT_TRUE(manager.getMagicMomentSymptom().name.empty());
        std::size_t const before = active.size();
        manager.generateSymptom();
        EXPECT_EQ(active.size(), before + 1) << seed;
    }
}

TEST_F(SymptomTest, DisablingNests)
{
    ZKASymptomManager manager(mBus, sample().get(), *mAnimal, 3);
    // The count goes 1, 2, 1, so the manager is still disabled when generateSymptom() is called.
    for (bool const step : {true, true, false})
    {
        manager.setDisabled(step);
    }
    manager.generateSymptom();
    EXPECT_TRUE(manager.getActiveSymptoms().empty());
    manager.setDisabled(false);
    // The first enable brings the count to 0 and this one must leave it there. From -1, the single
    // disable below would only reach 0 and the manager would count as enabled.
    manager.setDisabled(false);
    EXPECT_FALSE(manager.isDisabled());
    manager.setDisabled(true);
    EXPECT_TRUE(manager.isDisabled()) << "enabling at 0 keeps the count at 0";
}

TEST_F(SymptomTest, AWeightedDrawOfZeroOrOneOverEqualWeightsPicksTheFirst)
{
    ZKASymptom first;
    ZKASymptom second;
    first.weight = second.weight = 1;
    // The running weight totals are 1 and 2: draws 0 and 1 fall within the first, 2 only within
    // the second.
    ZKASymptomManager::SymptomVector const both{&first, &second};
    FixedSymptomRandom random;
    for (int draw : {0, 1})
    {
        random.draw = draw;
        EXPECT_EQ(&ZKASymptomManager::pickWeightedRandom(both, random), &first) << draw;
    }
    random.draw = 2;
    EXPECT_EQ(&ZKASymptomManager::pickWeightedRandom(both, random), &second);
    EXPECT_EQ(&ZKASymptomManager::pickWeightedRandom({}, random), &kNullSymptom);

    // The sum is 8589934590, which needs 33 bits; added up in 32 bits it would come out as
    // 4294967294.
    first.weight = second.weight = 0xFFFFFFFFu;
    ZKASymptomManager::pickWeightedRandom(both, random);
    EXPECT_EQ(random.asked, 2ul * 0xFFFFFFFFul) << "the sum does not wrap";
}

TEST_F(SymptomTest, TheTreatedSymptomIsFoundBeforeNearerOnesAndDistancesMeasureToTheBone)
{
    ZKASymptomManager manager(mBus, list({{"Limp", "Leg", false}, {"Fever", "Head", true}}).get(), *mAnimal,
                              3);
    EXPECT_EQ(&manager.getSymptom(ZKUVector3(0, 0, 0)), &kNullSymptom);
    // Fever is major and passed over, so Limp is the sole active symptom and front() is sure to be
    // it.
    manager.giveMaxMinorSymptoms();
    ZKASymptom const& limp = *manager.getActiveSymptoms().front();
    EXPECT_EQ(&manager.getSymptom(ZKUVector3(0, 2, 0)), &limp);
    // The Leg bone is at the origin, 2 from the point. At scale 1 the result is 0.5 less and at
    // scale 2 it is 1 less, so the part taken off grows with the animal.
    EXPECT_FLOAT_EQ(limp.getDistance(*mAnimal, ZKUVector3(0, 2, 0)), 1.5f);
    // Some 1000 units from the bone, the result is the kNoDistance marker and no longer a measured
    // length.
    EXPECT_EQ(limp.getDistance(*mAnimal, ZKUVector3(-1000.003f, 0, 0)), ZKASymptom::kNoDistance);
    mAnimalMap->setProperty(kEntityScaleToken, 2.0f, kAllocBucketGeneral);
    EXPECT_FLOAT_EQ(limp.getDistance(*mAnimal, ZKUVector3(0, 2, 0)), 1.0f);

    ZKASymptom const& fever = manager.generateMagicMomentSymptom();
    EXPECT_EQ(fever.name, ZKStringToken("Fever"));
    EXPECT_EQ(mHealings.count, 0) << "a drawn magic-moment symptom starts nothing";
    // The point lies right on Limp's bone and 2 away from Fever's, yet Fever is returned because
    // the symptom under treatment comes first.
    EXPECT_EQ(&manager.getSymptom(ZKUVector3(0, 0, 0)), &fever);
}

TEST_F(SymptomTest, CuringTheLastSymptomHealsWhenAskedAndClearingAllDoesNot)
{
    ZKURefCountedPtr<IZKPropertyVector> const minors =
        list({{"Limp", "Leg", false}, {"Itch", "Tail", false}});
    ZKASymptomManager manager(mBus, minors.get(), *mAnimal, 5);
    // There is room for more, but the list offers two minor symptoms on two bones.
    EXPECT_EQ(manager.giveMaxMinorSymptoms(), 2u);
    // Asked for once the symptoms are there. The first cure leaves one, the second takes the last
    // and starts the moment, and the third finds nothing to cure and starts none.
    manager.setHealWhenCured();
    manager.cureAMinorSymptom();
    EXPECT_EQ(mHealings.count, 0);
    manager.cureAMinorSymptom();
    manager.cureAMinorSymptom();
    EXPECT_EQ(mHealings.count, 1);

    manager.giveMaxMinorSymptoms();
    // Asked for anew, so that the clearing happens while a healing is still pending.
    manager.setHealWhenCured();
    manager.clearAllSymptoms();
    EXPECT_EQ(mHealings.count, 1);
}

TEST_F(SymptomTest, TheMapKeepsOneManagerPerAnimal)
{
    ZKASymptomManagerMap map;
    EXPECT_EQ(map.createSymptomManager(mBus, nullptr, nullptr), nullptr);
    ZKASymptomManager* const first = map.createSymptomManager(mBus, mAnimal.get(), nullptr);
    first->generateSymptom();
    EXPECT_TRUE(first->getActiveSymptoms().empty()) << "a null list gives no symptom";
    // A second call for the same animal makes the new manager the one the map returns; first is
    // not used from here on.
    ZKASymptomManager* const second = map.createSymptomManager(mBus, mAnimal.get(), sample().get());
    EXPECT_EQ(map.getSymptomManagerForEntity(mAnimal.get()), second);
    map.destroySymptomManager(mAnimal.get());
    // Destroying again must pass quietly, with no manager left for the animal.
    map.destroySymptomManager(mAnimal.get());
    EXPECT_EQ(map.getSymptomManagerForEntity(mAnimal.get()), nullptr);
}

namespace
{
// The values of "EntityGivenSymptoms", read as the int messages its type is registered with.
class GivenSymptoms : public ZKUListener
{
public:
    explicit GivenSymptoms(IZKUMessageHandler& bus) : ZKUListener(bus)
    {
        bus.subscribeToMessage(ZKAMsg::EntityGivenSymptoms, this);
    }
    void processMessage(ZKUMessage const& message) override
    {
        // The checked cast turns a message of another class into -1, which no count of symptoms
        // can be, so comparing the values also checks the message type.
        ZKUIntMessage const* const given = dynamic_cast<ZKUIntMessage const*>(&message);
        values.push_back(given != nullptr ? given->getValue() : -1);
    }
    std::vector<int> values;
};
} // namespace

TEST_F(SymptomTest, TheGeneratorObeysTheSymptomMessagesAndGivesSymptomsOverTime)
{
    // Equal bounds fix the wait at 10 s, so nothing is given at 5 and one symptom at 10.5.
    mAnimalMap->setProperty(kMinimumSymptomSpawnTimeToken, 10.0f, kAllocBucketGeneral);
    mAnimalMap->setProperty(kMaximumSymptomSpawnTimeToken, 10.0f, kAllocBucketGeneral);
    mManager.adopt(mAnimal);
    mManager.addEntityToWorld(*mAnimal);
    ZKURefCountedPtr<IZKPropertyVector> const minors =
        list({{"Limp", "Leg", false}, {"Itch", "Tail", false}});
    ZKASymptomManager symptoms(mBus, minors.get(), *mAnimal, 5);
    SettableClock clock;
    ZKEntityHandle animal(mAnimal.get(), &mManager);
    ZKASymptomGeneratorControllerFactory factory(symptoms, clock);
    // The factory returns a plain pointer, which the unique_ptr takes over. The description is
    // null, as the spawn times were set on the animal itself.
    std::unique_ptr<IZKController> const controller(factory.createController(mBus, animal, nullptr));
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->getId(), kAnimalGUID);
    GivenSymptoms given(mBus);

    clock.now = 5.0f;
    controller->update();
    EXPECT_TRUE(symptoms.getActiveSymptoms().empty());
    clock.now = 10.5f;
    controller->update();
    EXPECT_EQ(symptoms.getActiveSymptoms().size(), 1u);

    mBus.dispatchMessage(ZKUMessage(ZKAMsg::GiveMaxMinorSymptoms));
    mBus.dispatchMessage(ZKUMessage(ZKAMsg::GenerateMajorSymptomWhenFullyHealthy));
    // The first value is 2 although the timer had already given one of the two symptoms, and the
    // timer's own symptom left no entry.
    EXPECT_EQ(given.values, (std::vector<int>{2, 1}));
    // Three cures for two symptoms, so the last has nothing to cure and must not start a second
    // healing.
    for (int i = 0; i < 3; ++i)
    {
        mBus.dispatchTargetedMessage(kAnimalGUID, ZKUMessage(ZKAMsg::CureAMinorSymptom));
    }
    EXPECT_EQ(mHealings.count, 1);

    // While disabled, the test message must give nothing; once enabled again, two of them fill
    // both bones of the list.
    mBus.dispatchMessage(ZKUMessage(ZKAMsg::DisableSymptomManager));
    mBus.dispatchMessage(ZKUMessage(ZKAMsg::TestGiveSymptom));
    EXPECT_TRUE(symptoms.getActiveSymptoms().empty());
    mBus.dispatchMessage(ZKUMessage(ZKAMsg::EnableSymptomManager));
    mBus.dispatchMessage(ZKUMessage(ZKAMsg::TestGiveSymptom));
    mBus.dispatchMessage(ZKUMessage(ZKAMsg::TestGiveSymptom));
    EXPECT_EQ(symptoms.getActiveSymptoms().size(), 2u);
    mBus.dispatchMessage(ZKUMessage(ZKAMsg::ClearAllSymptoms));
    EXPECT_TRUE(symptoms.getActiveSymptoms().empty());
}

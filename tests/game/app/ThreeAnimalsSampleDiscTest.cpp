// The program's own loop on the baked sample disc, on a stepped clock, with the exhibit's three
// animals: start-up loads every animal family; the penguin dives into the pond, swims and idles
// there and emerges again, the monkey climbs the tree to its perch and, hungry, comes down again,
// and each animal attends to another. The picture a few frames after the penguin has been in the
// pond and the monkey reached its perch is the golden "three_animals". In the exhibit bare of its
// pond and its tree, the penguin and the monkey give up the places their routes cannot reach and
// go on eating and idling. Each animal's steps sound on its own emitter.
#include "animation/IZKBehaviorComponent.h"
#include "animation/behaviour/ZKHavokBehaviorComponent.h"
#include "behaviour/hkbBehaviorGraph.h"
#include "behaviour/hkbStateMachine.h"
#include "behaviour/hkbUtils.h"
#include "console/InputScript.h"
#include "console/VI.h"
#include "core/math/ZKUVector3.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUListener.h"
#include "core/message/ZKUMsg.h"
#include "entity/IZKEntity.h"
#include "entity/IZKEntityMgr.h"
#include "game/app/QXServiceLayer.h"
#include "game/app/SampleDiscServices.h"
#include "game/app/SlotZeroChoice.h"
#include "game/app/SoundPostTrace.h"
#include "game/setting/IZKSetting.h"
#include "game/setting/QXInstanceDataManager.h"
#include "game/setting/QXSettingManager.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "sound/ZKSoundEmitterBase.h"
#include "sound/ZKSoundEmitterManager.h"
#include "sound/kit/ZKWWiseIDMapper.h"
#include "support/DrawnFrames.h"
#include "support/GoldenImage.h"
#include "support/SteppedClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace
{
// The state the graph's state machine of that name is in, by name; empty without one.
std::string graphState(IZKEntity const& animal, char const* machineName)
{
    auto const* const held =
        animal.getCheckedPointer<ZKURefCountedPtr<IZKBehaviorComponent>>(kBehaviorComponentToken);
    auto const* const component =
        held != nullptr ? dynamic_cast<ZKHavokBehaviorComponent const*>(held->get()) : nullptr;
    if (component == nullptr || component->getPrimaryGraph() == nullptr)
    {
        return {};
    }
    std::vector<hkbGenerator*> nodes;
    hkbUtils::collectNodesLeafFirst(component->getPrimaryGraph()->getRootGenerator(), 0, nodes);
    for (hkbGenerator const* node : nodes)
    {
        auto const* const machine = dynamic_cast<hkbStateMachine const*>(node);
        if (machine != nullptr && machine->getName() == machineName)
        {
            hkbStateMachine::StateInfo const* const state = machine->findState(machine->getCurrentStateId());
            return state != nullptr ? state->m_name : std::string();
        }
    }
    return {};
}

void noteChange(std::vector<std::string>& states, std::string const& state)
{
    if (!state.empty() && (states.empty() || states.back() != state))
    {
        states.push_back(state);
    }
}

// Above this the monkey is up the tree.
constexpr float kUpTheTree = 2.3f;

// What the penguin and the monkey do, sampled at every physics step once the exhibit has them.
class SwimAndClimbWatch : public ZKUListener
{
public:
    SwimAndClimbWatch(IZKUMessageHandler& bus, QXSettingManager& settings)
        : ZKUListener(bus), mSettings(settings)
    {
        bus.subscribeToMessage(ZKUMsg::PrePhysicsSimStep, this);
    }
    ~SwimAndClimbWatch() override
    {
        getMessageHandler().unsubscribeToMessage(ZKUMsg::PrePhysicsSimStep, this);
    }
    void processMessage(ZKUMessage const&) override
    {
        IZKSetting* const setting = mSettings.getSetting();
        IZKEntityMgr* const entities = setting != nullptr ? setting->getEntityManager() : nullptr;
        if (entities == nullptr)
        {
            return;
        }
        IZKEntity const* const penguin = entities->getEntity(ZKStringToken("Penguin")).getConst();
        IZKEntity const* const monkey = entities->getEntity(ZKStringToken("Monkey")).getConst();
        // The opening loads the exhibit again after 80 seconds, with animals of its own.
        mFirstPenguin = mFirstPenguin == nullptr ? penguin : mFirstPenguin;
        if (penguin != nullptr && penguin != mFirstPenguin)
        {
            return;
        }
        if (penguin != nullptr)
        {
            noteChange(penguinStates, graphState(*penguin, "Root"));
            auto const table =
                penguin->getPropertyConst<ZKURefCountedPtr<IZKPropertyMap>>(kVariableTableToken);
            bool const inWater = table && table->getBool(kInWaterToken, false);
            stepsInWater += inWater ? 1 : 0;
            leftWater = leftWater || (stepsInWater > 0 && !inWater);
        }
        if (monkey != nullptr)
        {
            std::string const root = graphState(*monkey, "Root");
            noteChange(monkeyStates, root == "Climb" ? "Climb_" + graphState(*monkey, "Climb") : root);
            float const height = monkey->getWorldTransform().getTranslation().y;
            highestClimb = std::max(highestClimb, height);
            lowestAfterClimb = highestClimb > kUpTheTree ? std::min(lowestAfterClimb, height) : height;
        }
        // Frames are drawn from the first moment of both, and the picture taken a few frames on.
        if (!mDrawn && picture.rgb.empty() && stepsInWater > 0 && !monkeyStates.empty() &&
            monkeyStates.back() == "Climb_Perch")
        {
            mDrawn.emplace();
            mShotFrame = OSStandInFramesPumped() + kFramesToShow;
        }
        if (mDrawn && OSStandInFramesPumped() >= mShotFrame)
        {
            u8 const* const shown = VIStandInShownFrame(&picture.width, &picture.height);
            picture.rgb.assign(shown, shown + static_cast<std::size_t>(picture.width) * picture.height * 3);
            mDrawn.reset();
        }
    }

    std::vector<std::string> penguinStates;
    std::vector<std::string> monkeyStates;
    int stepsInWater = 0;
    bool leftWater = false;
    float highestClimb = 0.0f;
    float lowestAfterClimb = 0.0f;
    GoldenPicture picture;

private:
    // A frame drawn is shown at the start of the next: three frames drawn show one.
    static constexpr u32 kFramesToShow = 3;

    QXSettingManager& mSettings;
    IZKEntity const* mFirstPenguin = nullptr;
    std::optional<DrawnFrames> mDrawn;
    u32 mShotFrame = 0;
};

long countStartingWith(std::vector<std::string> const& lines, std::string const& prefix)
{
    return std::ranges::count_if(lines, [&](std::string const& line) { return line.rfind(prefix, 0) == 0; });
}
} // namespace

TEST(ThreeAnimalsSampleDiscTest, ThePenguinSwimsTheMonkeyClimbsAndEachAttendsAnotherAnimal)
{
    SteppedClock const stepped(33);
    SampleDiscServices start;
    QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
    SwimAndClimbWatch watch(services.getMessageHandler(), services.getSettingManager());
    EXPECT_EQ(runGameChoosingSlotZero(services, 3600), 0);
    std::vector<std::string> const& lines = start.writer.lines;

    EXPECT_EQ(countStartingWith(
                  lines, "Animal families: 11 of 11 manifests loaded [Bear, BigCat, Crocodile, Elephant, "
                         "Gazelle, Giraffe, Koala, Monkey, Panda, Penguin, StrongHoofed]; absent []; "
                         "templates 22"),
              1);
    EXPECT_GE(countStartingWith(lines, "Instances prepared: 3 animals"), 1);
    for (char const* animal : {"Animal", "Penguin", "Monkey"})
    {
        EXPECT_GE(countStartingWith(lines, std::string("AI ") + animal + ": attends Animal = "), 1) << animal;
    }
    EXPECT_GE(countStartingWith(lines, "AI Penguin: arrived PondSpot"), 1);
    // The penguin's graph dives into the pond from the lawn and emerges from it onto the lawn; the
    // dive and the emergence are transitions of its route.
    std::vector<std::string> const swimCycle{"Move", "Dive", "Move", "Idle", "Emerge", "Move"};
    EXPECT_NE(std::ranges::search(watch.penguinStates, swimCycle).begin(), watch.penguinStates.end())
        << ::testing::PrintToString(watch.penguinStates);
    EXPECT_GT(watch.stepsInWater, 30) << "the penguin is in the pond";
    EXPECT_TRUE(watch.leftWater) << "and comes out of it";
    // The monkey takes the climbing bridge: it docks on the trunk, climbs it and holds on up there.
    std::vector<std::string> const climb{"Move", "Climb_DockOnTrunk", "Climb_ClimbTrunk",
                                         "Climb_DockAtTarget", "Climb_Perch"};
    EXPECT_NE(std::ranges::search(watch.monkeyStates, climb).begin(), watch.monkeyStates.end())
        << ::testing::PrintToString(watch.monkeyStates);
    EXPECT_GT(watch.highestClimb, kUpTheTree) << "the monkey climbs the tree";
    // Hungry up there, it sets off for its food and comes down the trunk.
    EXPECT_GE(std::ranges::count(lines, "AI Monkey: entered Root_Climb_Perch"), 1);
    std::vector<std::string> const down{"Climb_Perch", "Move"};
    EXPECT_NE(std::ranges::search(watch.monkeyStates, down).begin(), watch.monkeyStates.end())
        << ::testing::PrintToString(watch.monkeyStates);
    EXPECT_LT(watch.lowestAfterClimb, 0.5f) << "the monkey comes down";
    ASSERT_FALSE(watch.picture.rgb.empty()) << "never the penguin in the pond with the monkey up the tree";
    EXPECT_TRUE(matchesGolden("three_animals", watch.picture, 4, 200));
}

namespace
{
// The penguin's and the monkey's graph states, whether the penguin is ever in water and how high the
// monkey gets, sampled at every physics step.
class BareExhibitWatch : public ZKUListener
{
public:
    BareExhibitWatch(IZKUMessageHandler& bus, QXSettingManager& settings) : ZKUListener(bus), mSettings(settings)
    {
        bus.subscribeToMessage(ZKUMsg::PrePhysicsSimStep, this);
    }
    ~BareExhibitWatch() override { getMessageHandler().unsubscribeToMessage(ZKUMsg::PrePhysicsSimStep, this); }
    void processMessage(ZKUMessage const&) override
    {
        IZKSetting* const setting = mSettings.getSetting();
        IZKEntityMgr* const entities = setting != nullptr ? setting->getEntityManager() : nullptr;
        if (entities == nullptr)
        {
            return;
        }
        if (IZKEntity const* const penguin = entities->getEntity(ZKStringToken("Penguin")).getConst())
        {
            noteChange(penguinStates, graphState(*penguin, "Root"));
            auto const table = penguin->getPropertyConst<ZKURefCountedPtr<IZKPropertyMap>>(kVariableTableToken);
            stepsInWater += table && table->getBool(kInWaterToken, false) ? 1 : 0;
        }
        if (IZKEntity const* const monkey = entities->getEntity(ZKStringToken("Monkey")).getConst())
        {
            noteChange(monkeyStates, graphState(*monkey, "Root"));
            highestMonkey = std::max(highestMonkey, monkey->getWorldTransform().getTranslation().y);
        }
    }

    std::vector<std::string> penguinStates;
    std::vector<std::string> monkeyStates;
    int stepsInWater = 0;
    float highestMonkey = 0.0f;

private:
    QXSettingManager& mSettings;
};
} // namespace

TEST(ThreeAnimalsSampleDiscTest, WithoutPondOrTreeTheSwimmerAndTheClimberGiveUpTheirPlacesAndGoOn)
{
    SteppedClock const stepped(33);
    SampleDiscServices start;
    QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
    services.getSettingManager().getInstanceDataManager().setStartingInstancesFile(
        u"Config/Game/BareExhibitStartingInstances.xml");
    BareExhibitWatch watch(services.getMessageHandler(), services.getSettingManager());
    EXPECT_EQ(runGameChoosingSlotZero(services, 1200), 0);
    std::vector<std::string> const& lines = start.writer.lines;

    // The penguin eats and sets off for the middle of the pond, which it finds no way to: it gives
    // it up and idles, and goes on playing; it never swims.
    std::vector<std::string> const penguinGivesUp{"Eat", "Move", "Idle"};
    EXPECT_NE(std::ranges::search(watch.penguinStates, penguinGivesUp).begin(), watch.penguinStates.end())
        << ::testing::PrintToString(watch.penguinStates);
    EXPECT_GT(watch.penguinStates.size(), penguinGivesUp.size() + 2) << "and goes on";
    EXPECT_EQ(watch.stepsInWater, 0);
    EXPECT_EQ(std::ranges::count(watch.penguinStates, "Dive"), 0);
    // The monkey sets off for its perch and arrives below it with no trunk to climb: it gives the
    // perch up and heads for its food instead, and eats; it never climbs.
    std::vector<std::string> const monkeyGivesUp{"Idle", "Move", "Idle", "Move", "Eat"};
    EXPECT_NE(std::ranges::search(watch.monkeyStates, monkeyGivesUp).begin(), watch.monkeyStates.end())
        << ::testing::PrintToString(watch.monkeyStates);
    EXPECT_EQ(std::ranges::count(watch.monkeyStates, "Climb"), 0);
    EXPECT_LT(watch.highestMonkey, 0.5f);
    EXPECT_EQ(std::ranges::count(lines, "AI Monkey: entered Root_Eat"), 1);
    EXPECT_EQ(std::ranges::count(lines, "AI Penguin: entered Root_Eat"), 1);
}

namespace
{
// The sound kit's game object of each of the exhibit's animals' step emitters, by the animal's
// name, from the first moment its emitter is there.
class AnimalSoundObjects : public ZKUListener
{
public:
    AnimalSoundObjects(IZKUMessageHandler& bus, QXSettingManager& settings, ZKSoundEmitterManager& emitters)
        : ZKUListener(bus), mSettings(settings), mEmitters(emitters)
    {
        bus.subscribeToMessage(ZKUMsg::PrePhysicsSimStep, this);
    }
    ~AnimalSoundObjects() override { getMessageHandler().unsubscribeToMessage(ZKUMsg::PrePhysicsSimStep, this); }
    void processMessage(ZKUMessage const&) override
    {
        IZKSetting* const setting = mSettings.getSetting();
        IZKEntityMgr* const entities = setting != nullptr ? setting->getEntityManager() : nullptr;
        for (char const* name : {"Animal", "Penguin", "Monkey"})
        {
            IZKEntity const* const animal =
                entities != nullptr ? entities->getEntity(ZKStringToken(name)).getConst() : nullptr;
            if (animal == nullptr || objects.contains(name))
            {
                continue;
            }
            std::string const emitterName = "Animal-Body-" + std::to_string(animal->getUnsignedInt(kGUIDToken, 0u));
            auto const* const emitter =
                dynamic_cast<ZKSoundEmitterBase const*>(mEmitters.getEmitter(ZKStringToken(emitterName.c_str())));
            if (emitter != nullptr)
            {
                objects[name] = ZKWWiseIDMapper::getWWiseIDMapper()->getWWiseIDForGUID(emitter->getGUID());
            }
        }
    }

    std::map<std::string, unsigned long> objects;

private:
    QXSettingManager& mSettings;
    ZKSoundEmitterManager& mEmitters;
};
} // namespace

TEST(ThreeAnimalsSampleDiscTest, EachAnimalsStepsSoundOnItsOwnEmitter)
{
    SoundPostTrace const trace;
    SteppedClock const stepped(33);
    SampleDiscServices start;
    QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
    AnimalSoundObjects animals(services.getMessageHandler(), services.getSettingManager(),
                               services.getSoundEmitterManager());
    EXPECT_EQ(runGameChoosingSlotZero(services, 900), 0);

    std::map<unsigned long, int> const steps = SoundPostTrace::playsByObject("Footstep");
    ASSERT_EQ(animals.objects.size(), 3u);
    int stepsOnAnimals = 0;
    for (auto const& [name, object] : animals.objects)
    {
        auto const found = steps.find(object);
        int const count = found != steps.end() ? found->second : 0;
        EXPECT_GE(count, 4) << name << " walks on a few steps";
        stepsOnAnimals += count;
    }
    int stepsAnywhere = 0;
    for (auto const& [object, count] : steps)
    {
        stepsAnywhere += count;
    }
    EXPECT_EQ(stepsOnAnimals, stepsAnywhere) << "no step sounds on anything but an animal's emitter";
}

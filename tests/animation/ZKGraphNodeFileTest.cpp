/*
 * Loads a behaviour graph from an XML fixture and checks the path from class registration through
 * reading and validation to a running character. The first test compares the reflection records of
 * the node classes with expected counts, roles and enum values. Others read the good file for its
 * defaults, or damage one spot of it and expect a single report. The last two run the graph, and a
 * clone of it, on a test character, setting variables and looking at the nodes' state. Node
 * classes have to be registered before a file is read, which the read helper does itself.
 */
#include "NodesTestCharacter.h"
#include "animation/nodes/ZKCommonUtils.h"
#include "animation/nodes/ZKEnergyModifier.h"
#include "animation/nodes/ZKGraphNodeClasses.h"
#include "animation/nodes/ZKHeadlookModifierTwo.h"
#include "animation/nodes/ZKLocomotionModifierTwo.h"
#include "animation/nodes/ZKSampleGenerator2.h"
#include "animation/nodes/ZKThreshold.h"
#include "behaviour/hkbBehaviorGraph.h"
#include "behaviour/hkbBehaviorGraphReader.h"
#include "behaviour/hkbGenerator.h"
#include "behaviour/hkbModifierGenerator.h"
#include "behaviour/hkbNodeClasses.h"
#include "behaviour/hkbRoleAttribute.h"
#include "behaviour/hkbStateMachine.h"
#include "behaviour/hkbUtils.h"
#include "physkit/hkBuiltinTypeRegistry.h"
#include "physkit/hkClass.h"
#include "physkit/hkCustomAttributes.h"
#include "physkit/hkError.h"
#include "physkit/hkTypeInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Collects the graph reader's reports while it lives.
struct ZKGraphNodeFileReports
{
    // The handler is a plain function with a context pointer, so this object must stay at the same
    // address while it is registered.
    ZKGraphNodeFileReports() { hkError::setHandler(&ZKGraphNodeFileReports::collect, this); }
    // Clears the handler instead of putting an earlier one back, so the lifetimes of two
    // collectors must not overlap.
    ~ZKGraphNodeFileReports() { hkError::setHandler(nullptr, nullptr); }
    static void collect(void* context, int id, char const* message)
    {
        // Messages with other ids are dropped, so the counts in the tests cover only what the
        // graph reader says. The text is copied into a string and does not depend on the caller's
        // buffer.
        if (id == hkbBehaviorGraphReader::kReportId)
            static_cast<ZKGraphNodeFileReports*>(context)->messages.push_back(message);
    }
    std::vector<std::string> messages;
};

std::string ZKGraphNodeFileText()
{
    // Binary mode leaves line ends as they are in the file. If the file can't be opened the text
    // is empty, and the tests fail at their first check of the graph or of a search string.
    std::ifstream in(std::string(ZK_BEHAVIOUR_FIXTURES) + "/AnimalSteering.xml", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

hkbBehaviorGraph* ZKGraphNodeFileRead(std::string const& text)
{
    // Registration may be repeated, so each read can ask for it without regard to which test ran
    // first. The result is null when the file is refused; otherwise the caller gives it back with
    // removeReference().
    ZKGraphNodeClasses::registerClasses();
    return hkbBehaviorGraphReader::read(text.data(), text.size(), "AnimalSteering.xml");
}

template <class Node> Node* ZKGraphNodeFileFindModifier(hkbBehaviorGraph const& graph)
{
    std::vector<hkbGenerator*> nodes;
    // Modifiers are not generators and so are not in this list themselves; they are reached
    // through the modifier generators that hold them. The first match in leaf-first order wins,
    // and a class derived from Node matches too. The pointer stays the graph's property, so it is
    // good only as long as the graph is.
    hkbUtils::collectNodesLeafFirst(graph.getRootGenerator(), 0, nodes);
    for (hkbGenerator* node : nodes)
        if (auto* wrapper = dynamic_cast<hkbModifierGenerator*>(node))
            if (auto* modifier = dynamic_cast<Node*>(wrapper->getModifier()))
                return modifier;
    return nullptr;
}

int ZKGraphNodeFileRole(hkClass const& klass, char const* member, bool flags)
{
    // A missing member, a member without attributes and one without a role all give -1. A misspelt
    // member name therefore fails the comparison instead of crashing. The flag argument picks
    // whether the role's flags or the role itself comes back.
    hkClassMember const* m = klass.getMemberByName(member);
    auto const* role =
        m && m->getAttributes()
            ? static_cast<hkbRoleAttribute const*>(m->getAttributes()->getAttribute("hkb.RoleAttribute"))
            : nullptr;
    return role ? (flags ? role->m_flags : role->m_role) : -1;
}
} // namespace

TEST(ZKGraphNodeFileTest, ClassesJoinTheRegistryInTheBuiltInOrderWithTheirRecords)
{
    ZKGraphNodeClasses::registerClasses();
    // The second call must add nothing, which the count of 1 per name below confirms.
    ZKGraphNodeClasses::registerClasses();
    hkBuiltinTypeRegistry const& registry = hkBuiltinTypeRegistry::getInstance();
    std::vector<std::string> const& names = registry.getClassNamesInOrder();
    char const* const order[] = {
        "ZKPickBestGenerator",   "ZKLocomotionModifier",      "ZKSampleGenerator",
        "ZKSampleGenerator2",    "ZKSamplePositionGenerator", "ZKHeadlookModifier",
        "ZKHeadlookModifierTwo", "ZKScaleModifier",           "ZKThreshold",
        "ZKEnergyModifier",      "ZKRagdollController",       "ZKRagdollModifier",
        "ZKExtractRagdollPoseModifier", "ZKBlendingTransitionEffect", "ZKAlignGenerator",
        "ZKAlignSurfaceModifier", "ZKSpeedMatchingModifier", "ZKLocomotionModifierTwo",
        "ZKClimbSurfaceModifier", "ZKJumpModifier", "ZKRagdollSpeedTrigger", "ZKDynamicDockingModifier"};
    auto previous = names.begin();
    for (char const* name : order)
    {
        auto const found = std::find(names.begin(), names.end(), name);
        ASSERT_NE(found, names.end()) << name;
        // Other classes may stand between two of these names; only the relative order counts. The
        // second half of the condition lets the first name sit at the very start of the registry,
        // where it can't be greater than the starting position.
        EXPECT_TRUE(found > previous || (previous == names.begin() && found >= previous)) << name;
        EXPECT_EQ(std::count(names.begin(), names.end(), name), 1) << name;
        previous = found;
        EXPECT_STREQ(registry.getTypeInfoByName(name)->getTypeName(), name);
    }
    EXPECT_EQ(ZKGraphNodeClasses::getNumClasses(), 22);

    struct Counts
    {
        hkClass const* klass;
        int members, runtime;
    };
    for (Counts const c :
         {Counts{&ZKEnergyModifierClass, 8, 4}, Counts{&ZKThresholdClass, 11, 0},
          Counts{&ZKHeadlookModifierClass, 42, 17}, Counts{&ZKHeadlookModifierTwoClass, 45, 17},
          Counts{&ZKLocomotionModifierClass, 17, 5}, Counts{&ZKLocomotionModifierTwoClass, 29, 12},
          Counts{&ZKPickBestGeneratorClass, 19, 5}, Counts{&ZKSampleGeneratorClass, 14, 8},
          Counts{&ZKSampleGenerator2Class, 17, 11}, Counts{&ZKSamplePositionGeneratorClass, 20, 9},
          Counts{&ZKSpeedMatchingModifierClass, 15, 5}, Counts{&ZKJumpModifierClass, 17, 6},
          Counts{&ZKRagdollSpeedTriggerClass, 10, 6}, Counts{&ZKScaleModifierClass, 10, 0},
          Counts{&ZKAlignGeneratorClass, 18, 11}, Counts{&ZKAlignSurfaceModifierClass, 13, 6},
          Counts{&ZKBlendingTransitionEffectClass, 23, 11}, Counts{&ZKClimbSurfaceModifierClass, 25, 10},
          Counts{&ZKDynamicDockingModifierClass, 29, 13}})
    {
        // This has to stop the test on a mismatch, because the loop below indexes members up to
        // the expected count.
        ASSERT_EQ(c.klass->getNumDeclaredMembers(), c.members) << c.klass->getName();
        int runtime = 0;
        // A member counts as run-time state when it is flagged as not serialized.
        // ZKEnergyModifier, for example, declares 8 members, 4 of them flagged, which leaves 4
        // that a file can set.
        for (int i = 0; i < c.members; ++i)
            runtime += (c.klass->getDeclaredMember(i).getFlags() & hkClassMember::SERIALIZE_IGNORED) != 0;
        EXPECT_EQ(runtime, c.runtime) << c.klass->getName();
    }
    // The index counts from zero and covers only members declared by the class itself, not those
    // of its parents.
    EXPECT_STREQ(ZKHeadlookModifierTwoClass.getDeclaredMember(8).getName(), "minTiltDegrees");
    EXPECT_EQ(ZKGraphNodeFileRole(ZKHeadlookModifierClass, "headBoneIndex", false),
              hkbRoleAttribute::ROLE_BONE_INDEX);
    EXPECT_EQ(ZKGraphNodeFileRole(ZKThresholdClass, "event", false), hkbRoleAttribute::ROLE_EVENT_ID);
    EXPECT_EQ(ZKGraphNodeFileRole(ZKEnergyModifierClass, "thresholds", true),
              hkbRoleAttribute::FLAG_NOT_VARIABLE);
    EXPECT_EQ(ZKGraphNodeFileRole(ZKLocomotionModifierTwoClass, "currTurnRadius", true),
              hkbRoleAttribute::FLAG_OUTPUT);
    EXPECT_EQ(ZKEnergyModifierClass.getParent()->getName(), std::string("hkbModifier"));
    EXPECT_EQ(ZKPickBestGeneratorClass.getParent()->getName(), std::string("hkbGenerator"));
    EXPECT_EQ(ZKThresholdClass.getParent()->getName(), std::string("hkReferencedObject"));
    ASSERT_EQ(ZKSpeedMatchingModifierClass.getNumDeclaredEnums(), 1);
    // Starts at a value the enum lookup is not expected to give, so a failed lookup can't pass as
    // a match.
    int play = -1;
    EXPECT_TRUE(ZKSpeedMatchingModifierClass.getDeclaredEnum(0).getValueOfName("MODE_PLAY", play));
    EXPECT_EQ(play, 1);
    EXPECT_EQ(ZKBlendingTransitionEffectClass.getParent()->getName(), std::string("hkbTransitionEffect"));
    EXPECT_EQ(ZKBlendingTransitionEffectClass.getDescribedVersion(), 4);
    int climbing = -1;
    int arrivedAfterBlend = -1;
    EXPECT_TRUE(ZKClimbSurfaceModifierClass.getDeclaredEnum(0).getValueOfName("CM_MODE_CLIMBING", climbing));
    EXPECT_TRUE(ZKDynamicDockingModifierClass.getDeclaredEnum(0).getValueOfName("DD_MODE_ARRIVED_AFTER_BLEND",
                                                                               arrivedAfterBlend));
    EXPECT_EQ(climbing, 3);
    EXPECT_EQ(arrivedAfterBlend, 5);

    // A live node's exact class is found (through a base with a virtual table only); the finish
    // hook on null does nothing.
    ZKHeadlookModifierTwo live;
    EXPECT_EQ(registry.getClassOfInstance(live), &ZKHeadlookModifierTwoClass);
    EXPECT_EQ(ZKCommonUtils::getInstanceClass(&hkbModifierClass, &live), &ZKHeadlookModifierTwoClass);
    // Without an instance there is nothing to look up, and the class passed in comes back. The
    // same fallback applies to a base class without a virtual table and to an object whose own
    // class is not registered.
    EXPECT_EQ(ZKCommonUtils::getInstanceClass(&hkbModifierClass, nullptr), &hkbModifierClass);
    hkClass const plainBase("PlainBase", nullptr, 4, nullptr, 0);
    EXPECT_EQ(ZKCommonUtils::getInstanceClass(&plainBase, &live), &plainBase);
    hkbModifierGenerator unregistered(nullptr, nullptr);
    EXPECT_EQ(ZKCommonUtils::getInstanceClass(&hkbGeneratorClass, &unregistered), &hkbGeneratorClass);
    ZKEnergyModifierTypeInfo.getFinishFunction()(nullptr, 1);
    // A sample generator finished in raw storage has empty run-time arrays.
    alignas(ZKSampleGenerator2) unsigned char storage[sizeof(ZKSampleGenerator2)];
    ZKSampleGenerator2TypeInfo.getFinishFunction()(storage, 1);
    auto* sampler = reinterpret_cast<ZKSampleGenerator2*>(storage);
    EXPECT_TRUE(sampler->m_samples.empty());
    EXPECT_EQ(sampler->m_durations.capacity(), 0u);
    ZKSampleGenerator2TypeInfo.getCleanupFunction()(storage);
}

TEST(ZKGraphNodeFileTest, OmittedMembersTakeTheirDefaults)
{
    ZKGraphNodeFileReports reports;
    hkbBehaviorGraph* graph = ZKGraphNodeFileRead(ZKGraphNodeFileText());
    // The first report is printed on failure, as it tells why the reader refused the file.
    ASSERT_NE(graph, nullptr) << (reports.messages.empty() ? "" : reports.messages[0]);
    auto const* energy = ZKGraphNodeFileFindModifier<ZKEnergyModifier>(*graph);
    ASSERT_NE(energy, nullptr);
    ASSERT_EQ(energy->getNumThresholds(), 2);
    EXPECT_EQ(energy->getName(), "Energy");
    EXPECT_EQ(energy->m_minTimeBetweenTransitions, 0.5f);
    EXPECT_TRUE(energy->m_enableGaits);
    ZKThreshold const& run = energy->getThreshold(1);
    // The file names events by text and the reader turns them into ids of this graph. The id is
    // looked up again here because its number depends on the graph's event list.
    EXPECT_EQ(run.m_event, graph->getData().findEvent("Run"));
    EXPECT_EQ(run.m_threshold, 0.7f);
    EXPECT_TRUE(run.m_calcClipSpeed);
    EXPECT_EQ(run.m_clipSpeedMax, 1.0f);
    EXPECT_EQ(run.m_clipSpeedMin, 0.0f) << "a member without a default starts at zero";
    auto const* look = ZKGraphNodeFileFindModifier<ZKHeadlookModifierTwo>(*graph);
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->m_lookAtVectorLS.x, -1.0f);
    EXPECT_EQ(look->m_panAxisMS.y, 1.0f);
    EXPECT_EQ(look->m_kD, 16.0f);
    EXPECT_EQ(look->m_endBoneTiltIndex, -1) << "taken from the end bone at activation";
    EXPECT_EQ(look->m_eventWhenUncomfortable, graph->getData().findEvent("Shift"));
    // Leaving members out is normal and must not be reported.
    EXPECT_TRUE(reports.messages.empty());
    graph->removeReference();
}

TEST(ZKGraphNodeFileTest, BadNodeFilesAreRefusedNamingTheNode)
{
    // One damaged file: the text to look for, what replaces it, and a piece of the report
    // expected. Only a piece is compared, so the rest of the message may change freely.
    struct Case
    {
        char const* what;
        char const* from;
        char const* to;
        char const* report;
    };
    // Some cases break the XML's structure or a value's type, others the links between nodes,
    // events and variables. Those with the start bone 0 and the threshold -0.5 hold well-formed
    // values and fail only on the nodes' own validity rules, with the texts isValid gives. Bone
    // 40000 is a proper number too, but more than a signed 16-bit index can hold.
    Case const cases[] = {
        {"unknown class", "<ZKThreshold id=\"runBand\"", "<ZKThresholdX id=\"runBand\"", "'runBand' on line"},
        {"member of the wrong type", "threshold=\"0.7\"", "threshold=\"fast\"",
         "member 'threshold' is not a finite number"},
        {"run-time member", "threshold=\"0.7\"", "numSamples=\"1\" isActiveFlag=\"true\"",
         "unknown member 'isActiveFlag'"},
        {"never-stored member", "twistAngleRatio=\"0.1\"", "dt=\"0.1\"", "member 'dt' is never stored"},
        {"event name the graph lacks", "event=\"Run\"", "event=\"Gallop\"",
         "names an event the graph does not have"},
        {"vector of two numbers", "lookAtVectorLS=\"-1 0 0 0\"", "lookAtVectorLS=\"-1 0\"",
         "three or four numbers"},
        {"bone index out of range", "startBoneIndex=\"3\"", "startBoneIndex=\"40000\"", "is out of range"},
        {"invalid node", "startBoneIndex=\"3\"", "startBoneIndex=\"0\"",
         "You need to set the start bone index, e.g., to Neck 1"},
        {"thresholds out of order", "threshold=\"0.7\"", "threshold=\"-0.5\"",
         "Thresholds need to be in increasing order"},
        {"array item of another class", "<thresholds object=\"runBand\"/>", "<thresholds object=\"walk\"/>",
         "which is no ZKThreshold"},
        {"array given as a value", "<ZKEnergyModifier id=\"energy\"",
         "<ZKEnergyModifier id=\"energy\" thresholds=\"x\"", "is given by inner elements"},
        {"binding to a variable of another type", "variable=\"Bank\"", "variable=\"HeadlookSwitch\"",
         "cannot hold variable 'HeadlookSwitch'"},
        {"binding to a missing variable", "variable=\"Bank\"", "variable=\"Lean\"",
         "binds a variable the graph does not have"},
        {"binding a member that cannot be bound", "<bind member=\"energy\"", "<bind member=\"thresholds\"",
         "binds no member that a variable can be bound to"},
        {"binding a run-time member", "<bind member=\"energy\"", "<bind member=\"timestep\"",
         "binds no member that a variable can be bound to"},
        {"component of a real", "member=\"bankVariable\"", "member=\"bankVariable\" component=\"x\"",
         "cannot hold"},
        {"binding inside a record", "<ZKThreshold id=\"runBand\" event=\"Run\" threshold=\"0.7\"/>",
         "<ZKThreshold id=\"runBand\" event=\"Run\"><bind member=\"threshold\" "
         "variable=\"Energy\"/></ZKThreshold>",
         "unknown element here"},
        {"modifier that is no modifier", "modifier=\"steering\"", "modifier=\"walk\"",
         "its modifier is no modifier"},
        {"engine nodes in a version 1 file", "version=\"2\"", "version=\"1\"", "needs a file of version 2"},
        {"unknown version", "version=\"2\"", "version=\"4\"", "version is not 1, 2 or 3"},
    };
    std::string const good = ZKGraphNodeFileText();
    for (Case const& c : cases)
    {
        // Each case damages a fresh copy, so faults never add up and the report can be tied to one
        // change.
        std::string text = good;
        std::size_t const at = text.find(c.from);
        // Guards against a fixture that was edited without this table: a search text that is gone
        // would otherwise leave the file undamaged.
        ASSERT_NE(at, std::string::npos) << c.what;
        // Only the first occurrence is replaced, so a search text that appears more than once in
        // the fixture changes just the earliest one.
        text.replace(at, std::string(c.from).size(), c.to);
        ZKGraphNodeFileReports reports;
        EXPECT_EQ(ZKGraphNodeFileRead(text), nullptr) << c.what;
        // Exactly one report is expected, so a refused file must not set off a chain of follow-up
        // messages. The check also protects the access to the first message below.
        ASSERT_EQ(reports.messages.size(), 1u) << c.what;
        EXPECT_NE(reports.messages[0].find(c.report), std::string::npos)
            << c.what << ": " << reports.messages[0];
    }
}

TEST(ZKGraphNodeFileTest, TheGraphPicksItsGaitSteersAndTurnsItsHead)
{
    hkbBehaviorGraph* graph = ZKGraphNodeFileRead(ZKGraphNodeFileText());
    ASSERT_NE(graph, nullptr);
    NodesTestCharacter character;
    // A quarter turn about y lays the neck's x axes along the body, so that tilting the head does
    // not twist the bones about their own axis.
    character.m_pose[3].m_rotation.setAxisAngle({0.0f, 1.0f, 0.0f, 0.0f}, 1.5707963f);
    hkbBehaviorGraphData& data = graph->getData();
    // The graph's root must be a modifier generator that wraps the state machine; a fixture with
    // another root would not fit this test.
    auto* machine = dynamic_cast<hkbStateMachine*>(
        dynamic_cast<hkbModifierGenerator*>(graph->getRootGenerator())->getGenerator());
    ASSERT_NE(machine, nullptr);
    auto const* steering = ZKGraphNodeFileFindModifier<ZKLocomotionModifierTwo>(*graph);
    auto const* look = ZKGraphNodeFileFindModifier<ZKHeadlookModifierTwo>(*graph);
    hkbEventQueue queue;
    hkReal const dt = 1.0f / 30.0f;
    auto frame = [&]()
    {
        // Update comes first, since it advances the nodes and handles events, and generate then
        // works from that state to fill the output.
        graph->update(character.m_context, dt, queue);
        hkbGeneratorOutput output = character.makeOutput();
        graph->generate(character.m_context, output);
        // The turned transform is fed back so that the next frame starts from the new heading.
        // Without this the character would face the same way forever and never reach its target.
        character.m_worldFromModel = output.getWorldFromModel();
    };
    auto heading = [&]()
    {
        // Turns the model's forward axis +z into the world and measures it about y in degrees: 0
        // looks along +z, 90 along +x and -90 along -x.
        hkVector4 const f = character.m_worldFromModel.m_rotation.rotate({0.0f, 0.0f, 1.0f, 0.0f});
        return std::atan2(f.x, f.z) * 57.29578f;
    };

    // A target 90 degrees toward -x: the character turns that way, never faster than the node's
    // limit, and the bank goes out to its variable.
    data.setVariableReal(data.findVariable("TargetX"), -20.0f);
    data.setVariableReal(data.findVariable("TargetZ"), 1.0f);
    graph->activate(character.m_context);
    hkReal previousHeading = heading();
    // 300 frames of 1/30 s make 10 s, in which the turn is expected to settle.
    for (int i = 0; i < 300; ++i)
    {
        frame();
        ASSERT_EQ(machine->getCurrentStateId(), 0) << "walking at energy 0.3, frame " << i;
        // The limit is in degrees per second, so it is scaled by dt to get one frame's share; the
        // extra 0.01 degrees absorbs rounding in the trigonometry.
        ASSERT_LE(std::fabs(heading() - previousHeading), steering->m_maxDegreesPerSecondLimit * dt + 0.01f)
            << i;
        previousHeading = heading();
    }
    EXPECT_NEAR(heading(), std::atan2(-20.0f, 1.0f) * 57.29578f, 0.5f);
    // The bank is the turn rate as a share of its limit with the sign reversed. Turning toward -x
    // has a negative rate, so at half the limit the bank would be +0.5.
    EXPECT_NEAR(data.getVariableReal(data.findVariable("Bank")),
                -steering->m_degreesPerSecond / steering->m_maxDegreesPerSecondLimit, 1e-6f);

    // A head-look target 30 degrees to the model's +x and 20 degrees up from the head.
    hkReal const pan = 30.0f * 0.0174533f;
    hkReal const up = 20.0f * 0.0174533f;
    // The point lies 10 units from the head at (0, 0.6, 1) in model space. The character has
    // turned by now, so the point is moved into the world through its present transform; used as
    // it is, it would lie in another direction.
    hkVector4 const target = character.m_worldFromModel.transformPosition(
        {10.0f * std::cos(up) * std::sin(pan), 0.6f + 10.0f * std::sin(up),
         1.0f + 10.0f * std::cos(up) * std::cos(pan), 0.0f});
    data.setVariableReal(data.findVariable("TargetHeadlookX"), target.x);
    data.setVariableReal(data.findVariable("TargetHeadlookY"), target.y);
    data.setVariableReal(data.findVariable("TargetHeadlookZ"), target.z);
    data.setVariableBool(data.findVariable("HeadlookSwitch"), true);
    for (int i = 0; i < 300; ++i)
    {
        frame();
        ASSERT_LE(std::fabs(look->m_anglePan), look->m_maxPanDegrees);
        ASSERT_GE(look->m_angleTilt, -look->m_maxTiltDegrees);
        // Looking up is a negative tilt, so the allowed range runs from minus the maximum up to
        // zero.
        ASSERT_LE(look->m_angleTilt, 0.0f);
    }
    EXPECT_NEAR(look->m_anglePan, 30.0f, 1.5f);
    EXPECT_NEAR(look->m_angleTilt, -20.0f, 1.5f);
    // Maps the pan range of -170 to 170 degrees onto 0 to 1: straight ahead gives 0.5, and 30
    // degrees gives 200 / 340, about 0.588.
    EXPECT_NEAR(data.getVariableReal(data.findVariable("HeadPanWeight")),
                (look->m_anglePan + 170.0f) / 340.0f, 1e-5f);

    // Energy above the run band's threshold: the band's event goes out, and the graph takes it
    // (and runs) at its next update.
    data.setVariableReal(data.findVariable("Energy"), 0.9f);
    frame();
    EXPECT_EQ(machine->getCurrentStateId(), 0);
    frame();
    EXPECT_EQ(machine->getCurrentStateId(), 1);
    graph->deactivate(character.m_context);
    graph->removeReference();
}

TEST(ZKGraphNodeFileTest, AClonedGraphHasTheNodesSettingsAndAStateOfItsOwn)
{
    hkbBehaviorGraph* graph = ZKGraphNodeFileRead(ZKGraphNodeFileText());
    ASSERT_NE(graph, nullptr);
    auto* steering = ZKGraphNodeFileFindModifier<ZKLocomotionModifierTwo>(*graph);
    // A mark in the original's run-time state. It must not appear in the clone, and must still be
    // there after the clone has run.
    steering->m_degreesPerSecond = 42.0f;
    hkbBehaviorGraph* clone = graph->clone(true, false);
    ASSERT_NE(clone, nullptr);
    auto const* cloned = ZKGraphNodeFileFindModifier<ZKLocomotionModifierTwo>(*clone);
    ASSERT_NE(cloned, steering);
    EXPECT_EQ(cloned->getName(), "Steering");
    EXPECT_EQ(cloned->m_endBoneIndex, 2);
    EXPECT_EQ(cloned->m_twistAngleRatio, 0.1f);
    EXPECT_EQ(cloned->m_degreesPerSecond, 0.0f) << "run-time state starts fresh";
    // Bindings belong to the settings and are copied, unlike the turn rate above.
    EXPECT_EQ(cloned->m_variableBindings.getBindings().size(), 4u);
    auto const* energy = ZKGraphNodeFileFindModifier<ZKEnergyModifier>(*clone);
    auto const* original = ZKGraphNodeFileFindModifier<ZKEnergyModifier>(*graph);
    ASSERT_EQ(energy->getNumThresholds(), 2);
    // A shared band would have its timer advanced by both graphs, and each would change when the
    // other sends its events.
    EXPECT_NE(&energy->getThreshold(1), &original->getThreshold(1)) << "bands keep timers of their own";
    EXPECT_EQ(energy->getThreshold(1).m_event, original->getThreshold(1).m_event);

    // The clone runs on a character of its own; the original's nodes are left alone.
    NodesTestCharacter character;
    hkbEventQueue queue;
    // Set through the clone's own data before activation; the original graph is neither activated
    // nor updated in this test.
    clone->getData().setVariableReal(clone->getData().findVariable("TargetX"), -20.0f);
    clone->activate(character.m_context);
    for (int i = 0; i < 10; ++i)
    {
        clone->update(character.m_context, 0.1f, queue);
        // The resulting transform is not fed back here, so the character keeps its starting
        // heading. The target thus stays to its side, and the turn rate is still negative after
        // the ten updates.
        hkbGeneratorOutput output = character.makeOutput();
        clone->generate(character.m_context, output);
    }
    EXPECT_LT(cloned->m_degreesPerSecond, 0.0f);
    EXPECT_EQ(steering->m_degreesPerSecond, 42.0f);
    clone->deactivate(character.m_context);
    // The clone carries a reference of its own and is released separately from the graph it was
    // made from.
    clone->removeReference();
    graph->removeReference();
}

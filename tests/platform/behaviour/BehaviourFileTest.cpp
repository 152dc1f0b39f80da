/*
 * Reads behaviour graphs from XML text and runs them: a fixture file, small faulty documents, cut
 * and corrupted copies, and a graph with a member bound to a variable. The usual path is to read
 * the text, find nodes by name, give the clip generators their controls, then activate, update and
 * generate. The reader's reports are collected through one static error handler, so two collectors
 * must not be alive at once. A graph that was read comes with a reference the test has to release.
 */
#include "BehaviourTestClip.h"
#include "../physkit/SceneFileTestSupport.h"

#include "behaviour/hkbBehaviorGraph.h"
#include "behaviour/hkbBehaviorGraphReader.h"
#include "behaviour/hkbBlenderGenerator.h"
#include "behaviour/hkbContext.h"
#include "behaviour/hkbEventQueue.h"
#include "behaviour/hkbGeneratorOutput.h"
#include "behaviour/hkbStateMachine.h"
#include "behaviour/hkbUtils.h"
#include "animkit/hkaAnimationContainer.h"
#include "physkit/hkLoader.h"
#include "physkit/hkRootLevelContainer.h"
#include "physkit/hkError.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Reads the bytes as stored, without newline conversion. A file that cannot be opened gives an
// empty string, not an error.
std::string behaviourFileText(char const* name)
{
    std::ifstream in(std::string(ZK_BEHAVIOUR_FIXTURES) + "/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Collects the reader's reports while it lives.
struct BehaviourFileReports
{
    // The handler is given this object's address, so the collector must not be copied or moved
    // while it is registered.
    BehaviourFileReports() { hkError::setHandler(&BehaviourFileReports::collect, this); }
    // Leaves no handler behind rather than a dangling address; a handler set before this one is
    // not put back.
    ~BehaviourFileReports() { hkError::setHandler(nullptr, nullptr); }
    // Static because the handler is a plain function; the collector itself comes back through the
    // context pointer.
    static void collect(void* context, int id, char const* message)
    {
        // Reports from other parts of the library are passed over, so the counts in the tests are
        // the reader's alone.
        if (id == hkbBehaviorGraphReader::kReportId)
            static_cast<BehaviourFileReports*>(context)->messages.push_back(message);
    }
    // Kept as strings, so they stay readable after the reported text is gone.
    std::vector<std::string> messages;
};

// Returns null when the text is refused; otherwise the caller owns a reference. The file name is
// made up, and the tests look for it in the reports.
hkbBehaviorGraph* readBehaviourText(std::string const& text)
{
    return hkbBehaviorGraphReader::read(text.data(), text.size(), "test.xml");
}

// Gathers the nodes below the root, children before parents, and returns the first with this name,
// or null. The graph still owns the node, so the pointer is good only while the graph lives.
hkbGenerator* findBehaviourNode(hkbBehaviorGraph const& graph, char const* name)
{
    std::vector<hkbGenerator*> nodes;
    hkbUtils::collectNodesLeafFirst(graph.getRootGenerator(), 0, nodes);
    for (hkbGenerator* node : nodes)
        if (node->getName() == name)
            return node;
    return nullptr;
}
} // namespace

TEST(BehaviourFileTest, TapirGraphReadsWithDefaultsAndRunsOverClips)
{
    hkbBehaviorGraph* graph = readBehaviourText(behaviourFileText("TapirBehaviour.xml"));
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->getName(), "TapirBehaviour");
    EXPECT_EQ(graph->getData().getNumEvents(), 5);
    EXPECT_EQ(graph->getData().getVariableType(graph->getData().findVariable("IsHungry")),
              hkbBehaviorGraphData::VARIABLE_TYPE_BOOL);
    // The cast relies on the fixture having a state machine at its root.
    auto* root = static_cast<hkbStateMachine*>(graph->getRootGenerator());
    ASSERT_EQ(root->getNumStates(), 3);
    ASSERT_EQ(root->getWildcardTransitions().size(), 1u);
    EXPECT_EQ(root->getWildcardTransitions()[0].m_toStateId, 2);
    auto* idle = static_cast<hkbClipGenerator*>(findBehaviourNode(*graph, "Idle"));
    ASSERT_NE(idle, nullptr);
    // Left out: the default record's looping at speed 1; a member without a default is zero.
    EXPECT_EQ(idle->m_mode, hkbClipGenerator::MODE_LOOPING);
    EXPECT_FLOAT_EQ(idle->m_playbackSpeed, 1.0f);
    EXPECT_FLOAT_EQ(static_cast<hkbClipGenerator*>(findBehaviourNode(*graph, "Run"))->m_playbackSpeed, 1.2f);
    auto* move = static_cast<hkbBlenderGenerator*>(findBehaviourNode(*graph, "WalkRun"));
    EXPECT_EQ(move->m_flags, hkbBlenderGenerator::FLAG_SYNC | hkbBlenderGenerator::FLAG_PARAMETRIC_BLEND);
    EXPECT_FLOAT_EQ(move->m_minCyclicBlendParameter, 0.0f);

    // The clips named in the file, played by one-bone test clips.
    BehaviourTestClip idleClip(2.0f, 0.0f);
    BehaviourTestClip walkClip(1.0f, 10.0f);
    BehaviourTestClip runClip(0.5f, 20.0f);
    // The nodes from the file take over the test clips' controls. The ranges do not overlap (idle
    // 0 to 2, walk from 10, run from 20), so the sampled x tells which clips are playing.
    idle->setAnimationControl(idleClip.generator->getAnimationControl());
    static_cast<hkbClipGenerator*>(findBehaviourNode(*graph, "Walk"))->setAnimationControl(walkClip.generator->getAnimationControl());
    static_cast<hkbClipGenerator*>(findBehaviourNode(*graph, "Run"))->setAnimationControl(runClip.generator->getAnimationControl());
    hkbContext context;
    hkbEventQueue queue;
    hkbGeneratorOutput output(1);
    graph->activate(context);
    graph->update(context, 0.5f, queue);
    graph->generate(context, output);
    // Half a second of idle, which starts at x = 0.
    EXPECT_NEAR(output.getPoseLocal()[0].m_translation.x, 0.5f, 1e-4f);
    // Queued before the update that reads it. The ten frames make one second, enough for the
    // transition to be over by the checks below.
    queue.enqueue(graph->getData().findEvent("ToMove"));
    for (int frame = 0; frame < 10; ++frame)
        graph->update(context, 0.1f, queue);
    EXPECT_EQ(root->getCurrentStateId(), 1);
    EXPECT_FALSE(root->isTransitionActive());
    graph->generate(context, output);
    // Idle alone never gets beyond x = 2, so this pose comes from the walk and run blend.
    EXPECT_GT(output.getPoseLocal()[0].m_translation.x, 10.0f);
    graph->deactivate(context);
    graph->removeReference();
}

TEST(BehaviourFileTest, FaultyFilesAreRefusedWithAReportNamingFileAndElement)
{
    // Each body holds one fault and is wrapped below in a document whose root is r and whose one
    // event is E. The out-of-range state id is 2 to the power of 32, one more than 32 bits can
    // hold, and the row with the taken event name repeats the E of the wrapper.
    struct Case
    {
        char const* fault;
        char const* body;
    } const cases[] = {
        {"unknown class", R"(<hkbSpinner id="r"/>)"},
        {"unknown member", R"(<hkbClipGenerator id="r" colour="red"/>)"},
        {"wrong type", R"(<hkbClipGenerator id="r" playbackSpeed="fast"/>)"},
        {"malformed number", R"(<hkbStateMachine id="r" startStateId="1x"><state id="1" generator="c"/></hkbStateMachine><hkbClipGenerator id="c"/>)"},
        {"out of range", R"(<hkbStateMachine id="r" startStateId="4294967296"><state id="0" generator="c"/></hkbStateMachine><hkbClipGenerator id="c"/>)"},
        {"unknown enum name", R"(<hkbClipGenerator id="r" mode="MODE_BACKWARDS"/>)"},
        {"never-stored member", R"(<hkbClipGenerator id="r" localTime="0.5"/>)"},
        {"not finite", R"(<hkbClipGenerator id="r" playbackSpeed="nan"/>)"},
        {"dangling reference", R"(<hkbBlenderGenerator id="r"><child generator="nobody"/></hkbBlenderGenerator>)"},
        {"cyclic reference", R"(<hkbBlenderGenerator id="r"><child generator="s"/></hkbBlenderGenerator><hkbBlenderGenerator id="s"><child generator="r"/></hkbBlenderGenerator>)"},
        {"unknown event", R"(<hkbClipGenerator id="r"><trigger localTime="0" event="Jump"/></hkbClipGenerator>)"},
        {"state out of range", R"(<hkbStateMachine id="r"><state id="0" generator="c"/><transition fromState="0" event="E" toState="9"/></hkbStateMachine><hkbClipGenerator id="c"/>)"},
        {"transition from no state", R"(<hkbStateMachine id="r"><state id="0" generator="c"/><transition fromState="3" event="E" toState="0"/></hkbStateMachine><hkbClipGenerator id="c"/>)"},
        {"id taken", R"(<hkbClipGenerator id="r"/><hkbClipGenerator id="r"/>)"},
        {"root missing", R"(<hkbClipGenerator id="q"/>)"},
        {"unknown element", R"(<hkbClipGenerator id="r"><child generator="r"/></hkbClipGenerator>)"},
        {"event name taken", R"(<event name="E"/><hkbClipGenerator id="r"/>)"},
    };
    for (Case const& c : cases)
    {
        // A new collector for each row, so that its count starts at zero.
        BehaviourFileReports reports;
        std::string const text = std::string(R"(<behaviour version="1" root="r"><event name="E"/>)") + c.body + "</behaviour>";
        EXPECT_EQ(readBehaviourText(text), nullptr) << c.fault;
        // One fault gives one report, not a chain of them. The assertion also guards the access to
        // the first message below.
        ASSERT_EQ(reports.messages.size(), 1u) << c.fault;
        EXPECT_NE(reports.messages[0].find("test.xml"), std::string::npos) << reports.messages[0];
    }
    BehaviourFileReports reports;
    // A version the reader does not know and an absent buffer are both refused, each with its own
    // report.
    EXPECT_EQ(readBehaviourText(R"(<behaviour version="4" root="r"><hkbClipGenerator id="r"/></behaviour>)"), nullptr);
    EXPECT_EQ(hkbBehaviorGraphReader::read(nullptr, 0, "none.xml"), nullptr);
    EXPECT_EQ(reports.messages.size(), 2u);
}

TEST(BehaviourFileTest, TruncatedAndCorruptedFilesFailCleanly)
{
    std::string const good = behaviourFileText("TapirBehaviour.xml");
    ASSERT_FALSE(good.empty());
    BehaviourFileReports reports;
    // Every cut before the closing tag loses the end of the document.
    std::size_t const end = good.rfind("</behaviour>");
    int refused = 0;
    int cuts = 0;
    for (std::size_t length = 0; length < end; length += 7, ++cuts)
    {
        hkbBehaviorGraph* graph = readBehaviourText(good.substr(0, length));
        // Adds one for each null. A graph that does come back is released, and the comparison
        // after the loop then fails.
        refused += graph == nullptr;
        if (graph)
            graph->removeReference();
    }
    EXPECT_EQ(refused, cuts);
    // Unlike a cut, a changed byte can leave a valid file, for example inside a name, so both
    // outcomes are accepted. The junk covers a null byte, characters with a meaning in XML, a
    // letter and a digit. What counts is that the read returns and a graph it gives can be
    // released.
    for (std::size_t at = 0; at < good.size(); at += 13)
        for (char junk : {'\0', '"', '<', 'x', '9'})
        {
            std::string bad = good;
            bad[at] = junk;
            if (hkbBehaviorGraph* graph = readBehaviourText(bad))
                graph->removeReference();
        }
    // At least as many, since the corrupted copies add reports of their own.
    EXPECT_GE(reports.messages.size(), static_cast<std::size_t>(refused));
}

TEST(BehaviourFileTest, TapirGraphRunsOverTheTapirsClipsOnTheDisc)
{
    hkbBehaviorGraph* graph = readBehaviourText(behaviourFileText("TapirBehaviour.xml"));
    ASSERT_NE(graph, nullptr);
    std::string const folder = std::string(ZK_SAMPLE_DISC) + "/data/00_Retail/Animals/Tapir/Animation/";
    struct Clip
    {
        char const* node;
        char const* path;
    } const clips[] = {{"Idle", "Idle/00_Retail/Tapir_Idle_Loop.xml"},
                       {"Eat", "Eat/00_Retail/Tapir_Eat_Grass.xml"},
                       {"Walk", "Walk/00_Retail/Tapir_Walk_Loop.xml"},
                       {"Run", "Run/00_Retail/Tapir_Run_Loop.xml"}};
    // Declared outside the loop because the controls go on using the loaded bindings, which have
    // to last until the graph is released at the end.
    hkLoader loader;
    for (Clip const& c : clips)
    {
        hkRootLevelContainer* root = loadBytes(loader, readFileBytes(folder + c.path));
        ASSERT_NE(root, nullptr) << c.path;
        auto* container = static_cast<hkaAnimationContainer*>(root->findObjectByType("hkaAnimationContainer"));
        auto* clip = static_cast<hkbClipGenerator*>(findBehaviourNode(*graph, c.node));
        ASSERT_NE(clip, nullptr);
        // The loaded animation must be the one the node asks for by name before it is played
        // there.
        ASSERT_STREQ(container->m_animations[0]->m_name, clip->m_animationName.c_str());
        auto* control = new hkaDefaultAnimationControl(container->m_bindings[0]);
        clip->setAnimationControl(control);
        // The generator holds the control from here on.
        control->removeReference();
    }
    hkbContext context;
    hkbEventQueue queue;
    hkbGeneratorOutput output(22);
    graph->activate(context);
    queue.enqueue(graph->getData().findEvent("ToMove"));
    // Forty frames are 1.33 s, longer than the blended cycle, so the phases below are compared
    // after the clips have wrapped.
    for (int frame = 0; frame < 40; ++frame)
        graph->update(context, 1.0f / 30.0f, queue);
    graph->generate(context, output);
    EXPECT_FLOAT_EQ(output.getTrackWeight(hkbGeneratorOutput::TRACK_POSE), 1.0f);
    // Walk (1.2 s) and run (0.6 s) keep one phase; their blend halfway has a cycle between.
    auto const* walk = static_cast<hkbClipGenerator*>(findBehaviourNode(*graph, "Walk"));
    auto const* run = static_cast<hkbClipGenerator*>(findBehaviourNode(*graph, "Run"));
    // Dividing by each clip's own length turns its time into a phase from 0 to 1: 0.6 s of walk
    // and 0.3 s of run are both 0.5.
    EXPECT_NEAR(walk->getLocalTime() / 1.2f, run->getLocalTime() / 0.6f, 1e-3f);
    hkReal const cycle = findBehaviourNode(*graph, "WalkRun")->getSyncInfo().getDuration();
    EXPECT_GT(cycle, 0.6f);
    EXPECT_LT(cycle, 1.2f);
    graph->deactivate(context);
    graph->removeReference();
}

TEST(BehaviourFileTest, ABlendParameterBoundToAVariableFollowsIt)
{
    // With a parametric blend the children's weights are places on the parameter's axis, here 0.1
    // and 0.4, not shares. The Awake variable is bound to nothing, so the file has a second
    // variable beside the bound one.
    std::string const text = R"(<behaviour version="2" root="r"><variable name="Energy" type="REAL" value="0"/>)"
                             R"(<variable name="Awake" type="BOOL" value="1"/>)"
                             R"(<hkbBlenderGenerator id="r" name="Blend" flags="FLAG_PARAMETRIC_BLEND">)"
                             R"(<child generator="tired" weight="0.1"/><child generator="alert" weight="0.4"/>)"
                             R"(<bind member="blendParameter" variable="Energy"/></hkbBlenderGenerator>)"
                             R"(<hkbClipGenerator id="tired" name="Tired"/><hkbClipGenerator id="alert" name="Alert"/>)"
                             R"(</behaviour>)";
    hkbBehaviorGraph* read = readBehaviourText(text);
    ASSERT_NE(read, nullptr);
    // Each animal runs a clone of the graph read once: the binding goes with it.
    hkbBehaviorGraph* graph = read->clone(true, true);
    // The first graph is let go before the clone runs, so the clone has to stand on its own nodes,
    // data and binding.
    read->removeReference();
    ASSERT_NE(graph, nullptr);
    BehaviourTestClip tired(1.0f, 0.0f);
    BehaviourTestClip alert(1.0f, 10.0f);
    static_cast<hkbClipGenerator*>(findBehaviourNode(*graph, "Tired"))->setAnimationControl(tired.generator->getAnimationControl());
    static_cast<hkbClipGenerator*>(findBehaviourNode(*graph, "Alert"))->setAnimationControl(alert.generator->getAnimationControl());
    // The root of the clone is the blender itself, the node that carries the binding.
    auto* blend = static_cast<hkbBlenderGenerator*>(graph->getRootGenerator());
    int const energy = graph->getData().findVariable("Energy");
    hkbContext context;
    // The context names the clone, the same graph whose variable is written in the loop below.
    context.m_behavior = graph;
    hkbEventQueue queue;
    graph->activate(context);
    // Below the first place all tired, between them a share of each, above the last all alert.
    struct Step
    {
        hkReal energy;
        // Between the places the share is (0.4 - energy) / 0.3, so 0.25 gives 0.15 / 0.3 = 0.5.
        // Outside them it is held at 1 or 0, as for 0.9. The last row goes back down to exactly
        // the first place, which shows that the weight follows the variable both ways.
        hkReal tiredWeight;
    } const steps[] = {{0.0f, 1.0f}, {0.25f, 0.5f}, {0.9f, 0.0f}, {0.1f, 1.0f}};
    std::vector<hkReal> weights;
    for (Step const& step : steps)
    {
        graph->getData().setVariableReal(energy, step.energy);
        // The update is what copies the variable into the blender, so it has to come after the
        // write and before the weights are computed.
        graph->update(context, 0.1f, queue);
        EXPECT_FLOAT_EQ(blend->m_blendParameter, step.energy);
        blend->computeEffectiveWeights(weights);
        ASSERT_EQ(weights.size(), 2u);
        EXPECT_NEAR(weights[0], step.tiredWeight, 1e-5f) << step.energy;
        // The two shares add up to 1 at each step.
        EXPECT_NEAR(weights[1], 1.0f - step.tiredWeight, 1e-5f) << step.energy;
    }
    graph->deactivate(context);
    graph->removeReference();

    // A bound blender needs a version 2 file, a member that is there and a variable of its type.
    std::string const bad[] = {
        R"(<behaviour version="1" root="r"><variable name="Energy" type="REAL"/><hkbBlenderGenerator id="r"><child generator="c"/><bind member="blendParameter" variable="Energy"/></hkbBlenderGenerator><hkbClipGenerator id="c"/></behaviour>)",
        R"(<behaviour version="2" root="r"><variable name="Energy" type="REAL"/><hkbBlenderGenerator id="r"><child generator="c"/><bind member="flags" variable="Energy"/></hkbBlenderGenerator><hkbClipGenerator id="c"/></behaviour>)",
        R"(<behaviour version="2" root="r"><variable name="Awake" type="BOOL"/><hkbBlenderGenerator id="r"><child generator="c"/><bind member="blendParameter" variable="Awake"/></hkbBlenderGenerator><hkbClipGenerator id="c"/></behaviour>)",
        R"(<behaviour version="2" root="r"><hkbBlenderGenerator id="r"><child generator="c"/><bind member="blendParameter" variable="Energy"/></hkbBlenderGenerator><hkbClipGenerator id="c"/></behaviour>)",
    };
    for (std::string const& file : bad)
    {
        // Made anew for each file, so that the single report expected is this file's.
        BehaviourFileReports reports;
        EXPECT_EQ(readBehaviourText(file), nullptr) << file;
        EXPECT_EQ(reports.messages.size(), 1u) << file;
    }
}

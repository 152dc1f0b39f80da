// The behaviour component marks the mirror tree along its graph's active path and copies the
// graph's state-machine nesting by full name.
#include "animation/NodesTestClip.h"
#include "animation/behaviour/RecordingBus.h"
#include "animation/behaviour/ZKLightWeightBehaviorComponent.h"
#include "animation/tree/ZKBehaviorTree.h"
#include "behaviour/hkbBehaviorGraph.h"
#include "behaviour/hkbBehaviorReferenceGenerator.h"
#include "behaviour/hkbClipGenerator.h"
#include "behaviour/hkbStateMachine.h"
#include "behaviour/hkbUtils.h"
#include "entity/EntityFakes.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "support/FakePhysicsWorld.h"
#include "support/TestBehavior.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// The mirror-tree graph over a one-bone character, each clip a second long.
class TreeMarkingTestBehavior : public TestBehavior
{
public:
    // The clips the file brings are bound before any reference gets its graph, as makeDream binds
    // the clip it makes itself. The fixture has to hold exactly one reference generator: mDream
    // keeps a single graph, and the destructor releases it without a test for null.
    TreeMarkingTestBehavior()
    {
        readGraph(readTestFile(std::string(ZK_BEHAVIOUR_FIXTURES) + "/MirrorTree.xml"), "MirrorTree.xml");
        for (hkbClipGenerator* clip : clips())
        {
            // Held by pointer, so each test clip stays at its address while the vector grows.
            mClips.push_back(std::make_unique<NodesTestClip>(1.0f, 0.0f));
            mClips.back()->bind(clip);
        }
        std::vector<hkbGenerator*> nodes;
        hkbUtils::collectNodesLeafFirst(mGraph->getRootGenerator(), 0, nodes);
        for (hkbGenerator* node : nodes)
        {
            if (auto* reference = dynamic_cast<hkbBehaviorReferenceGenerator*>(node))
            {
                reference->setBehavior(makeDream());
            }
        }
    }
    // Gives up the creation reference that makeDream kept; the reference generator has its own
    // hold on the graph.
    ~TreeMarkingTestBehavior() override { mDream->removeReference(); }

    // The referenced graph: its root machine Sub runs the machine Deep, which runs a clip.
    hkbBehaviorGraph* makeDream()
    {
        auto* const clip = new hkbClipGenerator();
        mClips.push_back(std::make_unique<NodesTestClip>(1.0f, 0.0f));
        mClips.back()->bind(clip);
        // Built from the inside out: the first pass puts the clip into Deep, the second puts Deep
        // into Sub, so root ends as Sub. Each pass releases its own reference only after addState
        // has handed the generator to the new machine.
        hkbGenerator* root = clip;
        for (char const* name : {"Deep", "Sub"})
        {
            auto* const machine = new hkbStateMachine();
            machine->setName(name);
            machine->addState({0, "Only", root, {}});
            root->removeReference();
            root = machine;
        }
        mDream = new hkbBehaviorGraph();
        mDream->setRootGenerator(root);
        root->removeReference();
        return mDream;
    }

    // Holds the test clips of both graphs, the one read from the file and the one made by
    // makeDream.
    std::vector<std::unique_ptr<NodesTestClip>> mClips;
    hkbBehaviorGraph* mDream = nullptr;
};

// Runs the component over the mirror-tree graph. Tests build a tree with makeTree, let
// updateBehaviorTree mark it and read the marks back with takeMarks; raise moves the graph to
// another state in between.
class ZKBehaviorTreeMarkingTest : public ::testing::Test
{
protected:
    ZKBehaviorTreeMarkingTest()
        : mBehavior(new TreeMarkingTestBehavior()),
          mComponent(new ZKLightWeightBehaviorComponent({mBus, mMaps, mBehavior, mPhysics, mWorld, nullptr,
                                                         kControllerLightWeight, ZKEntityHandle(9u, nullptr),
                                                         false, nullptr}))
    {
    }
    // A tree of "/"-separated paths below a root of the given name.
    static ZKBehaviorNode* makeTree(char const* root, std::vector<std::vector<char const*>> const& paths)
    {
        // Each path starts again at the root, and createChild hands back an existing child of the
        // same name, so paths with a common beginning share its nodes. The caller owns the
        // returned root.
        auto* const node = new ZKBehaviorNode(nullptr, ZKStringToken(root));
        for (std::vector<char const*> const& path : paths)
        {
            ZKBehaviorNode* at = node;
            for (char const* name : path)
            {
                at = at->createChild(ZKStringToken(name));
            }
        }
        return node;
    }
    // The full names of the marked nodes in pre-order; every mark is cleared.
    static std::vector<std::string> takeMarks(ZKBehaviorNode& node)
    {
        // The mark is read before endFrame clears it, and a node is added before its children.
        // Clearing means that the next call shows only what a later updateBehaviorTree marked.
        std::vector<std::string> marked;
        if (node.isActive())
        {
            marked.emplace_back(node.getFullName().getStr().c_str());
        }
        node.endFrame();
        for (ZKBehaviorNode* child : node.getChildren())
        {
            std::vector<std::string> const below = takeMarks(*child);
            marked.insert(marked.end(), below.begin(), below.end());
        }
        return marked;
    }
    // Queues the event and runs one frame of a thirtieth of a second, since the event takes effect
    // when the graph generates. The marking that follows then sees the new state. The resulting
    // placement is dropped.
    void raise(char const* event)
    {
        ASSERT_TRUE(mComponent->addEvent(event));
        ZKUTransform placement;
        mComponent->generate(1.0f / 30.0f, placement);
    }

    // The bus, the fakes and the behaviour are declared ahead of the component built from them, so
    // they are constructed before it and destroyed after it.
    RecordingBus mBus;
    ZKPropertyMapFactory mMaps;
    FakePhysicsComponent mPhysics;
    FakePhysicsWorld mWorld;
    ZKURefCountedPtr<IZKBehavior> mBehavior;
    ZKURefCountedPtr<ZKLightWeightBehaviorComponent> mComponent;
};

TEST_F(ZKBehaviorTreeMarkingTest, TheActivePathIsMarkedThroughMachinesTheTreeDoesNotModel)
{
    // No event is raised first, so this shows the graph in its start state, Idle.
    std::unique_ptr<ZKBehaviorNode> const root(makeTree("Root", {{"Idle"}, {"Happy", "Land"}, {"Sleep"}}));
    mComponent->updateBehaviorTree(root.get());
    EXPECT_EQ(takeMarks(*root), (std::vector<std::string>{"Root", "Root_Idle"}));
    EXPECT_EQ(mComponent->getDeepestActiveNode()->getFullName(), ZKStringToken("Root_Idle"));

    // Under the blender only the weighted child is walked; Hop, which the tree lacks, is passed
    // through to Land below Happy.
    raise("ToHappy");
    mComponent->updateBehaviorTree(root.get());
    // The graph runs Root, Happy, Hop, Land. Hop has no node here, so the search for Land goes on
    // from Happy, and the marked name is Root_Happy_Land without a gap for Hop.
    EXPECT_EQ(takeMarks(*root), (std::vector<std::string>{"Root", "Root_Happy", "Root_Happy_Land"}));
    EXPECT_EQ(mComponent->getDeepestActiveNode()->getFullName(), ZKStringToken("Root_Happy_Land"));
    EXPECT_EQ(mComponent->getBehaviorTreeUpdates(), 2u);

    // A marking that marks nothing keeps the deepest node of the last one that did.
    std::unique_ptr<ZKBehaviorNode> const stranger(makeTree("Stranger", {}));
    // No machine of the graph is called Stranger, and a null tree is accepted as well. Neither
    // call may reset the deepest node.
    mComponent->updateBehaviorTree(stranger.get());
    mComponent->updateBehaviorTree(nullptr);
    EXPECT_TRUE(takeMarks(*stranger).empty());
    EXPECT_EQ(mComponent->getDeepestActiveNode()->getFullName(), ZKStringToken("Root_Happy_Land"));
}

TEST_F(ZKBehaviorTreeMarkingTest, AReferencedGraphIsWalkedFromItsRootMachinesCurrentState)
{
    // Sub has a node of its own here, which shows that the referenced graph's root machine is
    // skipped on purpose and not for want of a node. Deep hangs directly below Root, where the
    // walk looks for it after the skip.
    std::unique_ptr<ZKBehaviorNode> const root(makeTree("Root", {{"Idle"}, {"Sub"}, {"Deep"}}));
    raise("ToDream");
    mComponent->updateBehaviorTree(root.get());
    // Neither the reference nor the referenced graph's root machine is marked.
    EXPECT_EQ(takeMarks(*root), (std::vector<std::string>{"Root", "Root_Deep"}));
}

TEST_F(ZKBehaviorTreeMarkingTest, ARootNamedUnlikeTheGraphsIsNotMarkedButItsChildrenAre)
{
    // The path Idle is given twice, but the second createChild finds the first node, so Top has
    // one child.
    std::unique_ptr<ZKBehaviorNode> const root(makeTree("Top", {{"Idle"}, {"Idle"}}));
    ASSERT_EQ(root->getChildren().size(), 1u) << "createChild reuses the first of a name";
    mComponent->updateBehaviorTree(root.get());
    // The unmatched root does not end the walk: Idle is still looked for among its children, and
    // its full name starts with the tree's own root name.
    EXPECT_EQ(takeMarks(*root), std::vector<std::string>{"Top_Idle"});
    // Depth counts from 1 at the root.
    EXPECT_EQ(root->getDepth(), 1u);
    EXPECT_EQ(root->getChildren().front()->getDepth(), 2u);
}

TEST_F(ZKBehaviorTreeMarkingTest, TheGraphCopyNamesEveryMachineByItsFullName)
{
    ZKHavokBehaviorGraph const* const copy = mComponent->getBehaviorGraph();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(mComponent->getBehaviorGraph(), copy) << "made once";
    // The full names of the copy, depth first.
    std::vector<std::string> names;
    // A lambda cannot name itself, so it takes itself as its first argument in order to recurse. A
    // name is stored before the names below it, which gives the order compared further down.
    auto collect = [&names](auto& self, ZKHavokBehaviorGraph::BehaviorNode const& node) -> void
    {
        names.emplace_back(node.name.getStr().c_str());
        for (ZKHavokBehaviorGraph::BehaviorNode const& child : node.children)
        {
            self(self, child);
        }
    };
    collect(collect, copy->getRootNode());
    // The component's scale modifier wraps the graph, so the copy's root has no name; the blender's
    // machines are moved up into Root, inactive ones too.
    EXPECT_EQ(names, (std::vector<std::string>{"", "Root", "Root_Idle", "Root_Happy", "Root_Happy_Hop",
                                               "Root_Happy_Hop_Land", "Root_Sleep", "Root_Deep"}));
    // The root has a single child here, so the capacity comes from the reservation and not from
    // growth.
    EXPECT_GE(copy->getRootNode().children.capacity(), ZKHavokBehaviorGraph::kReservedChildren);

    // The mirror tree's full names take the same form.
    std::unique_ptr<ZKBehaviorNode> const root(makeTree("Root", {{"Happy", "Hop", "Land"}}));
    // The mirror tree gives the same path the same name as the sixth entry above, so a name from
    // either side can be looked up in the other.
    EXPECT_EQ(root->findChild("Happy")->findChild("Hop")->findChild("Land")->getFullName(),
              ZKStringToken("Root_Happy_Hop_Land"));

    mComponent->shutdownBehaviorGraph();
    EXPECT_EQ(mComponent->getBehaviorGraph(), nullptr);
}

TEST(ZKBehaviorNodeTest, FullNamesLongerThanTheirCapacityAreCut)
{
    // With "Root_" in front, the full name would be five characters over the capacity. It is cut
    // to one below the capacity, which leaves room for capacity minus 6 of the letters.
    std::string const longName(ZKBehaviorNode::kFullNameCapacity, 'a');
    ZKBehaviorNode root(nullptr, ZKStringToken("Root"));
    ZKBehaviorNode const* const child = root.createChild(ZKStringToken(longName.c_str()));
    EXPECT_EQ(child->getFullName().getStr().length(), ZKBehaviorNode::kFullNameCapacity - 1);
    EXPECT_TRUE(std::string(child->getFullName().getStr().c_str()).starts_with("Root_aaa"));
    // Only the full name is cut. The child keeps its own name whole, so a search by the long name
    // still finds it.
    EXPECT_EQ(root.findChild(longName.c_str()), child);
    EXPECT_EQ(root.findChild("root"), nullptr) << "case-sensitive";
}

TEST(ZKHavokBehaviorGraphTest, NamesLongerThanTheirCapacityAreCutAndANullGraphCopiesNothing)
{
    // A null graph still yields a root node, without name or children, so callers can read
    // getRootNode without a check.
    ZKHavokBehaviorGraph const empty(nullptr);
    EXPECT_TRUE(empty.getRootNode().name.empty());
    EXPECT_TRUE(empty.getRootNode().children.empty());

    // A root machine of 600 characters running the machine "B".
    auto* const inner = new hkbStateMachine();
    inner->setName("B");
    auto* const clip = new hkbClipGenerator();
    inner->addState({0, "Only", clip, {}});
    clip->removeReference();
    auto* const outer = new hkbStateMachine();
    // 600 has to stay above kNameCapacity, or nothing would be cut and the checks below would
    // fail.
    outer->setName(std::string(600, 'a'));
    outer->addState({0, "Only", inner, {}});
    inner->removeReference();
    // This graph lives on the stack, so it is not released by hand; it holds outer, which holds
    // inner, which holds the clip.
    hkbBehaviorGraph graph;
    graph.setRootGenerator(outer);
    outer->removeReference();

    ZKHavokBehaviorGraph const copy(&graph);
    ZKHavokBehaviorGraph::BehaviorNode const& root = copy.getRootNode();
    EXPECT_EQ(root.name.getStr().length(), ZKHavokBehaviorGraph::kNameCapacity - 1);
    ASSERT_EQ(root.children.size(), 1u);
    // The child's name starts out as the cut root name, already capacity minus 1 letters long,
    // followed by "_B". Cutting that to the same length leaves just the letters, so parent and
    // child end up with equal names.
    EXPECT_EQ(std::string(root.children.front().name.getStr().c_str()),
              std::string(ZKHavokBehaviorGraph::kNameCapacity - 1, 'a'))
        << "the prefix is the cut name and \"_\"; the child's own name is cut off in turn";
}

TEST(ZKHavokBehaviorGraphTest, AGraphReferringToItselfIsCopiedOnlyToALimitedDepth)
{
    auto* const graph = new hkbBehaviorGraph();
    auto* const reference = new hkbBehaviorReferenceGenerator();
    auto* const loop = new hkbStateMachine();
    loop->setName("Loop");
    loop->addState({0, "Again", reference, {}});
    reference->removeReference();
    graph->setRootGenerator(loop);
    loop->removeReference();
    // Closes the circle: the graph runs Loop, Loop runs the reference, and the reference runs the
    // graph again. It comes last because it needs the finished graph.
    reference->setBehavior(graph);

    ZKHavokBehaviorGraph const copy(graph);
    EXPECT_EQ(copy.getRootNode().name, ZKStringToken("Loop"));
    // Every round through the reference reaches Loop as the root machine of a referenced graph,
    // which gets no node of its own. The rounds therefore add nothing, and the depth limit is what
    // ends them.
    EXPECT_TRUE(copy.getRootNode().children.empty());

    // The graph keeps itself alive through the reference, so the circle is opened before the
    // test's reference goes.
    reference->setBehavior(nullptr);
    graph->removeReference();
}

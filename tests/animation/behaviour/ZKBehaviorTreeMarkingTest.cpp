// The behaviour component marks the mirror tree along its graph's active path and copies the
// graph's state-machine nesting by full name.
#include "animation/NodesTestClip.h"
#include "animation/behaviour/RecordingBus.h"
#include "animation/behaviour/ZKLightWeightBehaviorComponent.h"
#include "animation/behaviour/hkbSimpleCharacter.h"
#include "animation/tree/ZKBehaviorTree.h"
#include "animkit/hkaBone.h"
#include "animkit/hkaSkeleton.h"
#include "behaviour/hkbBehaviorGraph.h"
#include "behaviour/hkbBehaviorGraphReader.h"
#include "behaviour/hkbBehaviorReferenceGenerator.h"
#include "behaviour/hkbCharacterSetup.h"
#include "behaviour/hkbClipGenerator.h"
#include "behaviour/hkbStateMachine.h"
#include "behaviour/hkbUtils.h"
#include "entity/EntityFakes.h"
#include "physics/IZKHavokPhysicsWorld.h"
#include "property/value/ZKPropertyMapFactory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

class TreeMarkingTestWorld : public IZKHavokPhysicsWorld
{
public:
    ZKUVector3 getGlobalGravity() const override { return {0.0f, -9.8f, 0.0f}; }
    void update() override {}
    void addPhysicsEntity(hkpEntity*) override {}
    void removePhysicsEntity(hkpEntity*) override {}
    hkpWorld* getWorld() const override { return nullptr; }
    void processPhysics() override {}
    void processVisualDebugger() override {}
    float getPhysicsTimeStep() const override { return 1.0f / 30.0f; }
    void updateCollisionFilterOnEntity(hkpEntity*) override {}
    float getTotalPhysicsStepAmount() const override { return 1.0f / 30.0f; }
};

// The mirror-tree graph over a one-bone character, each clip a second long.
class TreeMarkingTestBehavior : public IZKBehavior
{
public:
    TreeMarkingTestBehavior()
    {
        mBone.m_name = "Root";
        mReference.setIdentity();
        mSkeleton.m_parentIndices = &mParent;
        mSkeleton.m_numParentIndices = 1;
        mSkeleton.m_bones = mBonePointers;
        mSkeleton.m_numBones = 1;
        mSkeleton.m_referencePose = &mReference;
        mSkeleton.m_numReferencePose = 1;
        auto* const setup = new hkbCharacterSetup();
        setup->m_animationSkeleton = &mSkeleton;
        mCharacter.setSetup(setup);
        setup->removeReference();
        std::ifstream in(std::string(ZK_BEHAVIOUR_FIXTURES) + "/MirrorTree.xml", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::string const file = text.str();
        mGraph = hkbBehaviorGraphReader::read(file.data(), file.size(), "MirrorTree.xml");
        std::vector<hkbGenerator*> nodes;
        hkbUtils::collectNodesLeafFirst(mGraph->getRootGenerator(), 0, nodes);
        for (hkbGenerator* node : nodes)
        {
            if (auto* clip = dynamic_cast<hkbClipGenerator*>(node))
            {
                mClips.push_back(std::make_unique<NodesTestClip>(1.0f, 0.0f));
                mClips.back()->bind(clip);
            }
            if (auto* reference = dynamic_cast<hkbBehaviorReferenceGenerator*>(node))
            {
                reference->setBehavior(makeDream());
            }
        }
        mGraphs.push_back(mGraph);
    }
    ~TreeMarkingTestBehavior() override
    {
        mGraph->removeReference();
        mDream->removeReference();
    }
    // The referenced graph: its root machine Sub runs the machine Deep, which runs a clip.
    hkbBehaviorGraph* makeDream()
    {
        auto* const clip = new hkbClipGenerator();
        mClips.push_back(std::make_unique<NodesTestClip>(1.0f, 0.0f));
        mClips.back()->bind(clip);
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

    bool createAndLoadBehaviorResources(IZKUResourceManager const&, ZKUnicodeString const&,
                                        ZKUnicodeString const&, ZKStringToken const&,
                                        ZKEntityHandle const&) override
    {
        return true;
    }
    ZKURefCountedPtr<IZKBehavior> clone(IZKUResourceManager const&, ZKEntityHandle const&, bool) override
    {
        return nullptr;
    }
    hkbBehaviorGraph* getPrimaryGraph() const override { return mGraph; }
    hkbBehaviorGraph* getRootGraph() const override { return mGraph; }
    hkbSimpleCharacter* getCharacterForBehavior() const override { return &mCharacter; }
    std::vector<hkbBehaviorGraph*> const& getLoadedBehaviors() const override { return mGraphs; }

    hkaBone mBone;
    hkaBone* mBonePointers[1] = {&mBone};
    hkInt16 mParent = -1;
    hkQsTransform mReference;
    hkaSkeleton mSkeleton;
    mutable hkbSimpleCharacter mCharacter;
    std::vector<std::unique_ptr<NodesTestClip>> mClips;
    hkbBehaviorGraph* mGraph = nullptr;
    hkbBehaviorGraph* mDream = nullptr;
    std::vector<hkbBehaviorGraph*> mGraphs;
};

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
    void raise(char const* event)
    {
        ASSERT_TRUE(mComponent->addEvent(event));
        ZKUTransform placement;
        mComponent->generate(1.0f / 30.0f, placement);
    }

    RecordingBus mBus;
    ZKPropertyMapFactory mMaps;
    FakePhysicsComponent mPhysics;
    TreeMarkingTestWorld mWorld;
    ZKURefCountedPtr<IZKBehavior> mBehavior;
    ZKURefCountedPtr<ZKLightWeightBehaviorComponent> mComponent;
};

TEST_F(ZKBehaviorTreeMarkingTest, TheActivePathIsMarkedThroughMachinesTheTreeDoesNotModel)
{
    std::unique_ptr<ZKBehaviorNode> const root(makeTree("Root", {{"Idle"}, {"Happy", "Land"}, {"Sleep"}}));
    mComponent->updateBehaviorTree(root.get());
    EXPECT_EQ(takeMarks(*root), (std::vector<std::string>{"Root", "Root_Idle"}));
    EXPECT_EQ(mComponent->getDeepestActiveNode()->getFullName(), ZKStringToken("Root_Idle"));

    // Under the blender only the weighted child is walked; Hop, which the tree lacks, is passed
    // through to Land below Happy.
    raise("ToHappy");
    mComponent->updateBehaviorTree(root.get());
    EXPECT_EQ(takeMarks(*root), (std::vector<std::string>{"Root", "Root_Happy", "Root_Happy_Land"}));
    EXPECT_EQ(mComponent->getDeepestActiveNode()->getFullName(), ZKStringToken("Root_Happy_Land"));
    EXPECT_EQ(mComponent->getBehaviorTreeUpdates(), 2u);

    // A marking that marks nothing keeps the deepest node of the last one that did.
    std::unique_ptr<ZKBehaviorNode> const stranger(makeTree("Stranger", {}));
    mComponent->updateBehaviorTree(stranger.get());
    mComponent->updateBehaviorTree(nullptr);
    EXPECT_TRUE(takeMarks(*stranger).empty());
    EXPECT_EQ(mComponent->getDeepestActiveNode()->getFullName(), ZKStringToken("Root_Happy_Land"));
}

TEST_F(ZKBehaviorTreeMarkingTest, AReferencedGraphIsWalkedFromItsRootMachinesCurrentState)
{
    std::unique_ptr<ZKBehaviorNode> const root(makeTree("Root", {{"Idle"}, {"Sub"}, {"Deep"}}));
    raise("ToDream");
    mComponent->updateBehaviorTree(root.get());
    // Neither the reference nor the referenced graph's root machine is marked.
    EXPECT_EQ(takeMarks(*root), (std::vector<std::string>{"Root", "Root_Deep"}));
}

TEST_F(ZKBehaviorTreeMarkingTest, ARootNamedUnlikeTheGraphsIsNotMarkedButItsChildrenAre)
{
    std::unique_ptr<ZKBehaviorNode> const root(makeTree("Top", {{"Idle"}, {"Idle"}}));
    ASSERT_EQ(root->getChildren().size(), 1u) << "createChild reuses the first of a name";
    mComponent->updateBehaviorTree(root.get());
    EXPECT_EQ(takeMarks(*root), std::vector<std::string>{"Top_Idle"});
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
    EXPECT_GE(copy->getRootNode().children.capacity(), ZKHavokBehaviorGraph::kReservedChildren);

    // The mirror tree's full names take the same form.
    std::unique_ptr<ZKBehaviorNode> const root(makeTree("Root", {{"Happy", "Hop", "Land"}}));
    EXPECT_EQ(root->findChild("Happy")->findChild("Hop")->findChild("Land")->getFullName(),
              ZKStringToken("Root_Happy_Hop_Land"));

    mComponent->shutdownBehaviorGraph();
    EXPECT_EQ(mComponent->getBehaviorGraph(), nullptr);
}

TEST(ZKBehaviorNodeTest, FullNamesLongerThanTheirCapacityAreCut)
{
    std::string const longName(ZKBehaviorNode::kFullNameCapacity, 'a');
    ZKBehaviorNode root(nullptr, ZKStringToken("Root"));
    ZKBehaviorNode const* const child = root.createChild(ZKStringToken(longName.c_str()));
    EXPECT_EQ(child->getFullName().getStr().length(), ZKBehaviorNode::kFullNameCapacity - 1);
    EXPECT_TRUE(std::string(child->getFullName().getStr().c_str()).starts_with("Root_aaa"));
    EXPECT_EQ(root.findChild(longName.c_str()), child);
    EXPECT_EQ(root.findChild("root"), nullptr) << "case-sensitive";
}

TEST(ZKHavokBehaviorGraphTest, NamesLongerThanTheirCapacityAreCutAndANullGraphCopiesNothing)
{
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
    outer->setName(std::string(600, 'a'));
    outer->addState({0, "Only", inner, {}});
    inner->removeReference();
    hkbBehaviorGraph graph;
    graph.setRootGenerator(outer);
    outer->removeReference();

    ZKHavokBehaviorGraph const copy(&graph);
    ZKHavokBehaviorGraph::BehaviorNode const& root = copy.getRootNode();
    EXPECT_EQ(root.name.getStr().length(), ZKHavokBehaviorGraph::kNameCapacity - 1);
    ASSERT_EQ(root.children.size(), 1u);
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
    reference->setBehavior(graph);

    ZKHavokBehaviorGraph const copy(graph);
    EXPECT_EQ(copy.getRootNode().name, ZKStringToken("Loop"));
    EXPECT_TRUE(copy.getRootNode().children.empty());

    reference->setBehavior(nullptr);
    graph->removeReference();
}

/*
 * Checks how scene file data reaches two entity components: boundary edges with feeler distances
 * in the topology component, and bones and poses in the model component. The topology tests
 * describe chains as plain values, which the fixture turns into scene nodes with attribute groups
 * and then into an edge chain list for the component to read. The model test builds a two-bone
 * skeleton by hand, lists it twice in one container and wraps it in a scene. It then scales the
 * component, reads bones back and asks for a debug drawing over the message bus.
 */
#include "animkit/hkQsTransform.h"
#include "animkit/hkaAnimationContainer.h"
#include "animkit/hkaBone.h"
#include "animkit/hkaSkeleton.h"
#include "core/math/ZKUTransform.h"
#include "game/entity/component/QXModelComponent.h"
#include "game/entity/component/QXTopologyComponent.h"
#include "physics/scene/ZKGScenePhysics.h"
#include "physkit/hkRootLevelContainer.h"
#include "physkit/hkxScene.h"
#include "core/message/ZKUMessageManager.h"
#include "render/RecordingShapeDraw.h"
#include "animation/ZKGAnimationController.h"
#include "render/ZKRMsg.h"
#include "render/ZKRShapeDrawMessage.h"
#include "render/scene/IZKGSceneCameras.h"
#include "render/scene/KitRecords.h"
#include "render/scene/ZKGScene.h"
#include "render/scene/ZKGSceneAnimation.h"
#include "render/scene/ZKGSceneCameraList.h"
#include "render/scene/ZKGSceneEdgeChainList.h"
#include "render/scene/ZKGSceneHelperList.h"
#include "render/scene/ZKGSceneModel.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// Two bones, the second one unit along x from the first.
struct QXComponentsTestSkeleton
{
    QXComponentsTestSkeleton()
    {
        bones[0].m_name = "Root";
        bones[1].m_name = "Head";
        pose[1].m_translation = {1.0f, 0.0f, 0.0f, 0.0f};
        // The skeleton points into this object's own arrays, so a copy of the struct would still
        // refer to the original's bones and pose. Use it in place.
        skeleton.m_bones = bonePointers;
        skeleton.m_numBones = 2;
        skeleton.m_parentIndices = parents;
        skeleton.m_numParentIndices = 2;
        skeleton.m_referencePose = pose;
        skeleton.m_numReferencePose = 2;
    }
    hkaBone bones[2];
    hkaBone* bonePointers[2] = {&bones[0], &bones[1]};
    // -1 marks a bone without a parent; the head's parent is bone 0.
    hkInt16 parents[2] = {-1, 0};
    hkQsTransform pose[2];
    hkaSkeleton skeleton;
};

// Supplies real camera and helper lists, read from the given container and scene, while the
// attribute loader leaves its field untouched.
class QXComponentsTestCameras final : public IZKGSceneCameras
{
public:
    QXComponentsTestCameras(hkaAnimationContainer const& container, hkxScene const& scene)
        : mCameras(container, scene), mHelpers(scene)
    {
    }
    ZKGSceneCameraList const& getCameraList() const override { return mCameras; }
    ZKGSceneHelperList const& getHelperList() const override { return mHelpers; }
    void readIntListAttributeForObj(void*, char const*, ZKGHKXFlagFieldAttributeLoader::Field&) const override {}

private:
    ZKGSceneCameraList mCameras;
    ZKGSceneHelperList mHelpers;
};

// Chains in a scene file: (name, type, points, feeler distance or negative for none).
class QXComponentsTest : public ::testing::Test
{
protected:
    struct Chain
    {
        char const* name;
        int type;
        std::vector<hkVector4> points;
        float distance;
    };

    // Each call replaces the list made by the one before, so the returned reference holds only
    // until the next call. The case loop keeps to this because its topology goes out of scope at
    // the end of each pass.
    ZKGSceneEdgeChainList const& chains(std::vector<Chain> const& list)
    {
        std::vector<hkxNode*> nodes;
        for (Chain const& chain : list)
        {
            std::vector<hkxAttributeGroup*> groups{mRecords.group(
                chain.type == 1 ? "EdgeVectorInfo" : "EdgeVectorInfo2", {{"points", mRecords.vectorValue(chain.points)}})};
            // A negative distance adds no group at all, which differs from a stored distance of
            // zero.
            if (chain.distance >= 0.0f)
            {
                groups.push_back(mRecords.group("FeelerDistance", {{"distance", mRecords.floatValue({chain.distance})}}));
            }
            hkxNode* const node = mRecords.node(chain.name);
            mRecords.setGroups(*node, groups);
            nodes.push_back(node);
        }
        mScene.m_rootNode = mRecords.node("Root", {}, nodes);
        mChains = std::make_unique<ZKGSceneEdgeChainList>(mScene);
        return *mChains;
    }

    // Declared first so that it is destroyed last: the scene and the chain list are built from the
    // records it makes.
    KitRecords mRecords;
    hkxScene mScene;
    std::unique_ptr<ZKGSceneEdgeChainList> mChains;
};

TEST_F(QXComponentsTest, FeelerDistancesAreKeptOnceWhileAlikeAndPerEdgeOtherwise)
{
    hkVector4 const o{0, 0, 0, 0}, x{1, 0, 0, 0}, y{0, 1, 0, 0}, z{0, 0, 1, 0};
    struct Case
    {
        char const* what;
        std::vector<Chain> chains;
        std::vector<float> perEdge;
        std::vector<float> read; // each edge's distance with fallback 9
    };
    // A type 1 chain of n points gives n - 1 edges, a type 2 chain one edge for each two points.
    // In the second case A gives three edges without a distance and B two with 2, so the list is
    // -1, -1, -1, 2, 2 and the -1 entries read as the fallback 9. When the edges are alike the
    // list stays empty and one distance serves them all. In the last case A's distance of 2 has no
    // effect because its single point makes no edge.
    Case const cases[] = {
        {"two chains with the same distance", {{"A", 1, {o, x, y}, 2.0f}, {"B", 2, {o, z}, 2.0f}}, {}, {2, 2, 2}},
        {"a chain without distance, then one with",
         {{"A", 1, {o, x, y, z}, -1.0f}, {"B", 2, {o, x, y, z}, 2.0f}},
         {-1, -1, -1, 2, 2},
         {9, 9, 9, 2, 2}},
        {"a distance, then another", {{"A", 1, {o, x}, 2.0f}, {"B", 1, {o, y}, 3.0f}}, {2, 3}, {2, 3}},
        {"a pair chain of five points ignores the last", {{"A", 2, {o, x, y, z, x}, -1.0f}}, {}, {9, 9}},
        {"chains of fewer than two points give nothing", {{"A", 1, {o}, 2.0f}, {"B", 1, {o, x}, -1.0f}}, {}, {9}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        QXTopologyComponent const topology(chains(c.chains));
        ASSERT_EQ(topology.numBoundaryEdges(), c.read.size());
        EXPECT_EQ(topology.getEdgeDistances(), c.perEdge);
        for (unsigned long i = 0; i < c.read.size(); ++i)
        {
            EXPECT_EQ(topology.getFeelerDistance(i, 9.0f), c.read[i]) << "edge " << i;
        }
        // The first index past the end gives null.
        EXPECT_EQ(topology.getBoundaryEdge(c.read.size()), nullptr);
    }
}

TEST_F(QXComponentsTest, EdgesRunFromEachPointToTheNextOrInPairs)
{
    hkVector4 const a{1, 0, 0, 0}, b{1, 2, 0, 0}, c{4, 2, 0, 0};
    QXTopologyComponent const topology(chains({{"A", 1, {a, b, c}, -1.0f}, {"B", 2, {c, a}, -1.0f}}));
    ASSERT_EQ(topology.numBoundaryEdges(), 3u);
    // Edge 1 runs from b to c, so its delta is (4 - 1, 2 - 2, 0) = (3, 0, 0). Edge 2 is the pair c
    // to a, with delta (1 - 4, 0 - 2, 0) = (-3, -2, 0).
    EXPECT_EQ(topology.getBoundaryEdge(1)->getOrigin(), ZKUVector3(1, 2, 0));
    EXPECT_EQ(topology.getBoundaryEdge(1)->getDelta(), ZKUVector3(3, 0, 0));
    EXPECT_EQ(topology.getBoundaryEdge(2)->getOrigin(), ZKUVector3(4, 2, 0));
    EXPECT_EQ(topology.getBoundaryEdge(2)->getDelta(), ZKUVector3(-3, -2, 0));
}

TEST(QXModelComponentTest, ASkeletonSharedByTwoModelsIsScaledOnceAndBonesOfNoModelAreNotFound)
{
    QXComponentsTestSkeleton kit;
    // The same skeleton is listed twice, so scaling model by model without noticing the repeat
    // would take the head from 1 to 4 instead of 2.
    hkaSkeleton* shared[2] = {&kit.skeleton, &kit.skeleton};
    hkaAnimationContainer container;
    container.m_skeletons = shared;
    container.m_numSkeletons = 2;
    hkxScene const file;
    hkRootLevelContainer const root;
    // Kept in a variable because the scene animation and the scene must both be given the same
    // models object.
    auto* models = new ZKGSceneModel(container);
    ZKURefCountedPtr<ZKGScene> const scene(new ZKGScene(*new ZKGScenePhysics(root), *new ZKGSceneAnimation(*models),
                                                        *models, *new QXComponentsTestCameras(container, file), nullptr));
    ZKUMessageManager bus;
    ZKURefCountedPtr<QXModelComponent> const component(new QXModelComponent(scene, bus));

    component->scaleSkeleton(2.0f);
    EXPECT_FLOAT_EQ(kit.pose[1].m_translation.x, 2.0f) << "doubled once, not twice";
    ZKBone bone;
    ASSERT_TRUE(component->findBoneByName(ZKStringToken("Head"), bone));
    ZKUTransform transform;
    ASSERT_TRUE(component->getBoneTransformOrigPoseModelSpace(bone, transform));
    EXPECT_FLOAT_EQ(transform.getTranslation().x, 2.0f) << "the model re-read its reference pose";
    EXPECT_FALSE(component->getBoneTransformOrigPoseModelSpace(ZKBone{2, 1}, transform));
    EXPECT_FALSE(component->getDummyTransformModelSpace(ZKStringToken("Nowhere"), transform));

    // "DrawSkeleton": one line from the root to the head of the scene's base pose in red and of each
    // model's own pose in blue.
    ZKRSkeleton::Controllers controllers;
    scene->createAnimationControllers(controllers);
    RecordingShapeDraw shapes;
    bus.dispatchMessage(ZKRShapeDrawMessage(ZKRMsg::DrawSkeleton, shapes));
    // The test has to delete the controllers it asked for. It does so before the next assertion,
    // which would leave the function on failure and skip the loop.
    for (ZKGAnimationController* controller : controllers)
    {
        delete controller;
    }
    // One line for the scene's base pose and one for each of the two models. In these records
    // centre holds the start and size the way to the end, so the scaled head lies at x = 2.
    ASSERT_EQ(shapes.lines.size(), 3u);
    EXPECT_EQ(shapes.lines[0].colour, ZKUColor::kRed);
    EXPECT_EQ(shapes.lines[1].colour, ZKUColor::kBlue);
    EXPECT_EQ(shapes.lines[2].colour, ZKUColor::kBlue);
    for (RecordingShapeDraw::Shape const& line : shapes.lines)
    {
        EXPECT_EQ(line.centre, ZKUVector3(0.0f, 0.0f, 0.0f));
        EXPECT_EQ(line.size, ZKUVector3(2.0f, 0.0f, 0.0f));
    }
}

/*
 * Checks how edge chains are collected from a scene tree and read back by name or by index. One
 * fixture supplies nodes with either chain group, with both, and with values of the wrong class,
 * one of them nested below a node that is no chain. The first test looks at order, type, points
 * and feeler distance, and at outputs that must survive a failed lookup. The second asks only
 * whether a tree holds a chain at all, starting from a scene or from a node.
 */
#include "render/scene/ZKGSceneEdgeChainList.h"
#include "physkit/hkxScene.h"
#include "render/scene/KitRecords.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// "Both" carries both edge groups and a feeler distance, "Pairs" only the second group, "Odd" a
// chain group whose value is no vector list; "Plain" is no chain.
struct ChainScene
{
    ChainScene()
    {
        hkxNode* const both = records.node("Both");
        // With both groups present, "EdgeVectorInfo" wins: the chain has type 1 and the points (1,
        // 2, 3) and (4, 5, 6), and the (7, 7, 7) of the second group is not used. The fourth
        // component, 9 here, is dropped when the points are read.
        records.setGroups(
            *both,
            {records.group("EdgeVectorInfo", {{"points", records.vectorValue({{1, 2, 3, 9}, {4, 5, 6, 9}})}}),
             records.group("EdgeVectorInfo2", {{"points", records.vectorValue({{7, 7, 7, 0}})}}),
             records.group("FeelerDistance", {{"distance", records.floatValue({2.0f})}})});
        hkxNode* const pairs = records.node("Pairs");
        records.setGroups(*pairs,
                          {records.group("EdgeVectorInfo2",
                                         {{"points", records.vectorValue({{0, 0, 0, 0}, {1, 0, 0, 0}})}})});
        hkxNode* const odd = records.node("Odd");
        // The group's name alone makes this node a chain of type 1. Its float points give no point
        // list, and its int distance gives no feeler, so both reads must fail.
        records.setGroups(*odd, {records.group("EdgeVectorInfo", {{"points", records.floatValue({1, 2, 3})}}),
                                 records.group("FeelerDistance", {{"distance", records.intValue({3})}})});
        // "Pairs" hangs below "Plain" and not below the root, so that finding it needs a descent
        // through a node without groups.
        hkxNode* const plain = records.node("Plain", {}, {pairs});
        scene.m_rootNode = records.node("Root", {}, {both, plain, odd});
    }
    KitRecords records;
    hkxScene scene;
};
} // namespace

TEST(ZKGSceneEdgeChainListTest, ChainsAreFoundDepthFirstWithTheirTypePointsAndFeeler)
{
    ChainScene s;
    ZKGSceneEdgeChainList const chains(s.scene);
    // The walk meets "Both", then "Plain" with its child "Pairs", then "Odd". Only chains are
    // numbered, which gives the indices 0, 1 and 2.
    ASSERT_EQ(chains.numEdgeChains(), 3u);
    struct Case
    {
        char const* name;
        long index;
        int type;
        std::vector<ZKUVector3> points; // after the two already in the vector
        float feeler;                   // -1: none
    };
    // These two points fill the vector before each read, so the comparison shows that a chain is
    // appended and nothing is overwritten.
    ZKUVector3 const a(-1, -1, -1);
    ZKUVector3 const b(-2, -2, -2);
    Case const cases[] = {
        {"Both", 0, 1, {a, b, {1, 2, 3}, {4, 5, 6}}, 2.0f},
        {"Pairs", 1, 2, {a, b, {0, 0, 0}, {1, 0, 0}}, -1.0f},
        {"Odd", 2, 1, {a, b}, -1.0f},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        ZKStringToken const name(c.name);
        EXPECT_EQ(chains.getEdgeChainIndex(name), c.index);
        EXPECT_EQ(chains.getType(static_cast<unsigned long>(c.index)), c.type);
        std::vector<ZKUVector3> points{a, b};
        // More than two expected points means that the chain added some. "Both" expects 4, so the
        // call must return true; "Odd" expects just the 2 already there, so it must return false.
        EXPECT_EQ(chains.getEdgeChain(name, points), c.points.size() > 2);
        EXPECT_EQ(points, c.points);
        float feeler = -1.0f;
        EXPECT_EQ(chains.getFeelerDistance(name, feeler), c.feeler >= 0.0f);
        EXPECT_EQ(feeler, c.feeler);
    }

    // A name or index not in the list answers false and leaves the outputs alone.
    std::vector<ZKUVector3> points{a};
    float feeler = -1.0f;
    EXPECT_EQ(chains.getEdgeChainIndex(ZKStringToken("Plain")), -1);
    EXPECT_FALSE(chains.getEdgeChain(ZKStringToken("Plain"), points));
    // With three chains, 3 is the first index past the end. The unsigned long argument picks the
    // overload by index instead of the one by name.
    EXPECT_FALSE(chains.getEdgeChain(3ul, points));
    EXPECT_FALSE(chains.getFeelerDistance(ZKStringToken("Absent"), feeler));
    EXPECT_FALSE(chains.getFeelerDistance(3ul, feeler));
    EXPECT_EQ(points, std::vector<ZKUVector3>{a});
    EXPECT_EQ(feeler, -1.0f);
    // An index past the end has type 0, distinct from the types 1 and 2 of real chains.
    EXPECT_EQ(chains.getType(3), 0);
}

TEST(ZKGSceneEdgeChainListTest, HasEdgeChainNodesLooksThroughTheWholeTree)
{
    ChainScene s;
    EXPECT_TRUE(ZKGSceneEdgeChainList::hasEdgeChainNodes(s.scene));
    // "Pairs" is found under a node that is no chain.
    EXPECT_TRUE(ZKGSceneEdgeChainList::hasEdgeChainNodes(s.scene.m_rootNode->m_children[1]));
    // The cast selects the overload that takes a node; a null node counts as an empty tree.
    EXPECT_FALSE(ZKGSceneEdgeChainList::hasEdgeChainNodes(static_cast<hkxNode const*>(nullptr)));
    hkxScene empty;
    EXPECT_FALSE(ZKGSceneEdgeChainList::hasEdgeChainNodes(empty));
    EXPECT_EQ(ZKGSceneEdgeChainList(empty).numEdgeChains(), 0u);
    KitRecords records;
    // Nodes without any attribute group are walked to the leaf and still give false.
    EXPECT_FALSE(ZKGSceneEdgeChainList::hasEdgeChainNodes(records.node("Root", {}, {records.node("Leaf")})));
}

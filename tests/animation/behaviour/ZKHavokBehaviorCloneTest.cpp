/*
 * Checks that cloning a behaviour graph and then calling cloneReferencedGraphs gives the clone its
 * own copies of the graphs it refers to. A helper builds small graphs whose root is either a
 * reference to another graph or a plain clip, and a second one reads that root back. The tests
 * follow the references from graph to graph, once down a chain of three and once round a graph
 * that refers to itself. Every graph is reference counted and is released by the test that made
 * it.
 */
#include "animation/behaviour/ZKHavokBehavior.h"
#include "behaviour/hkbBehaviorGraph.h"
#include "behaviour/hkbBehaviorReferenceGenerator.h"
#include "behaviour/hkbClipGenerator.h"

#include <gtest/gtest.h>

namespace
{
// A graph named name whose root runs the graph target as behaviour targetName (or, without a
// target, a clip).
hkbBehaviorGraph* zkHavokBehaviorCloneGraph(char const* name, char const* targetName, hkbBehaviorGraph* target)
{
    // The caller gets the creation reference and must release it; the root is left to the graph
    // alone.
    auto* graph = new hkbBehaviorGraph();
    graph->setName(name);
    hkbGenerator* root = nullptr;
    if (targetName != nullptr)
    {
        auto* reference = new hkbBehaviorReferenceGenerator();
        reference->m_behaviorName = targetName;
        reference->setBehavior(target);
        root = reference;
    }
    else
    {
        root = new hkbClipGenerator();
    }
    graph->setRootGenerator(root);
    root->removeReference();
    return graph;
}

// Null for a graph whose root is a clip, so callers use it just on graphs built with a target
// name.
hkbBehaviorReferenceGenerator* zkHavokBehaviorCloneRoot(hkbBehaviorGraph const* graph)
{
    return dynamic_cast<hkbBehaviorReferenceGenerator*>(graph->getRootGenerator());
}
} // namespace

TEST(ZKHavokBehaviorCloneTest, AClonesReferencesRunCopiesOfTheirGraphsDownEveryLevel)
{
    // Built from the end of the chain, since each graph needs its target to exist.
    hkbBehaviorGraph* const leaf = zkHavokBehaviorCloneGraph("Leaf", nullptr, nullptr);
    hkbBehaviorGraph* const middle = zkHavokBehaviorCloneGraph("Middle", "Leaf", leaf);
    hkbBehaviorGraph* const primary = zkHavokBehaviorCloneGraph("Primary", "Middle", middle);
    hkbBehaviorGraph* const clone = primary->clone(true, false);
    ASSERT_NE(clone, nullptr);
    ASSERT_EQ(zkHavokBehaviorCloneRoot(clone)->getBehavior(), nullptr) << "an unshared clone starts without";

    ZKHavokBehavior::cloneReferencedGraphs(primary, clone);
    hkbBehaviorGraph const* const middleCopy = zkHavokBehaviorCloneRoot(clone)->getBehavior();
    ASSERT_NE(middleCopy, nullptr);
    // A different pointer with the same name means a copy and not the shared graph.
    EXPECT_NE(middleCopy, middle);
    EXPECT_EQ(middleCopy->getName(), "Middle");
    hkbBehaviorGraph const* const leafCopy = zkHavokBehaviorCloneRoot(middleCopy)->getBehavior();
    ASSERT_NE(leafCopy, nullptr);
    EXPECT_NE(leafCopy, leaf);
    EXPECT_EQ(leafCopy->getName(), "Leaf");
    // The source keeps its own.
    EXPECT_EQ(zkHavokBehaviorCloneRoot(primary)->getBehavior(), middle);

    clone->removeReference();
    primary->removeReference();
    middle->removeReference();
    leaf->removeReference();
}

TEST(ZKHavokBehaviorCloneTest, AGraphThatRunsItselfIsCopiedOnceAndTheCopyRunsItself)
{
    // The graph cannot be passed as its own target before it exists, so it starts with null and is
    // connected on the next line.
    hkbBehaviorGraph* const self = zkHavokBehaviorCloneGraph("Self", "Self", nullptr);
    zkHavokBehaviorCloneRoot(self)->setBehavior(self);
    hkbBehaviorGraph* const clone = self->clone(true, false);
    ASSERT_NE(clone, nullptr);

    ZKHavokBehavior::cloneReferencedGraphs(self, clone);
    hkbBehaviorGraph* const copy = zkHavokBehaviorCloneRoot(clone)->getBehavior();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, self);
    // Copying at every visit would never end here. The reference inside the copy has to lead back
    // to that same copy.
    EXPECT_EQ(zkHavokBehaviorCloneRoot(copy)->getBehavior(), copy);

    // The cycles hold their graphs; break them so that everything goes.
    zkHavokBehaviorCloneRoot(copy)->setBehavior(nullptr);
    zkHavokBehaviorCloneRoot(self)->setBehavior(nullptr);
    clone->removeReference();
    self->removeReference();
}

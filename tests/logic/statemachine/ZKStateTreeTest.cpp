/*
 * Checks how a state tree is built from property maps and how an iterator walks it. Each test
 * describes a tree with the fixture's helpers, builds it, creates an iterator and compares the
 * text that actions and conditions append to mLog: "+X" for entering, "~X" for updating, "-X" for
 * leaving and "rx" for resetting condition x. Whether a condition holds is decided by its entry in
 * mSwitches, which a test may change between steps. An iterator is dropped before the tree it
 * walks is replaced.
 */
#include "logic/AllocationCounter.h"
#include "logic/statemachine/StateTreeTestSupport.h"

#include <gtest/gtest.h>

namespace
{
class ZKStateTreeTest : public StateTreeTest
{
protected:
    // Builds the tree and an iterator on it; the log then starts empty.
    void run(ZKURefCountedPtr<IZKPropertyMap> const& map)
    {
        mRoot = build(map);
        // The first error report is printed so that a failed build tells its reason; the empty
        // check is needed because front() on an empty vector is undefined.
        ASSERT_NE(mRoot, nullptr) << (mErrors.reports.empty() ? "" : mErrors.reports.front());
        mIterator.reset(mRoot->createStateMachineIterator());
        mLog.clear();
    }
    std::string step()
    {
        // Without this clear the result would also hold whatever was logged before the step, such
        // as the enter actions.
        mLog.clear();
        mIterator->update();
        return mLog;
    }

    // The tree is declared before the iterator, so at the end of a test the iterator is destroyed
    // first and can still run exit actions on living states.
    std::unique_ptr<ZKConnectedState> mRoot;
    std::unique_ptr<ZKStateMachineIterator> mIterator;
};

TEST_F(ZKStateTreeTest, ASingleStateIsEnteredUpdatedOncePerStepAndExitedWithTheIterator)
{
    mRoot = build(state("S"));
    ASSERT_NE(mRoot, nullptr);
    mIterator.reset(mRoot->createStateMachineIterator());
    EXPECT_EQ(mLog, "+S ");
    EXPECT_EQ(step(), "~S ");
    EXPECT_EQ(step(), "~S ");
    mLog.clear();
    mIterator.reset();
    EXPECT_EQ(mLog, "-S ");
}

TEST_F(ZKStateTreeTest, StepsFollowTransitionsUntilALeafComesRoundAgain)
{
    // A step works in passes. With only "ab" set, pass one leaves A, enters B and updates it; pass
    // two finds no true condition, updates B again and ends the step. With "ab" and "ba" set, pass
    // two leads back to A, and the step stops there instead of circling for ever.
    struct Case
    {
        char const* name;
        std::vector<char const*> on;
        char const* expected;
    };
    // Root R holds P (start) and Q; P holds A (start) and B. A -> B on "ab", B -> A on "ba",
    // P -> Q on "pq", A -> A on "aa".
    Case const cases[] = {
        {"nothing true: one test pass, the leaf updated", {}, "~A "},
        {"A to B: B updated, tested again and updated again, P never left", {"ab"}, "-A rba +B ~B ~B "},
        {"A to B and back: stops with A active", {"ab", "ba"}, "-A rba +B ~B -B rab raa +A ~A "},
        {"the outer transition beats the inner", {"ab", "pq"}, "-A -P +Q ~Q ~Q "},
        {"a state may lead to itself: it is left and entered again", {"aa"}, "-A rab raa +A ~A "},
    };
    for (Case const& c : cases)
    {
        mSwitches.clear();
        run(state("R", "P",
                  {state("P", "A",
                         {state("A", "", {}, {transition("B", "ab"), transition("A", "aa")}),
                          state("B", "", {}, {transition("A", "ba")})},
                         {transition("Q", "pq")}),
                   state("Q")}));
        for (char const* name : c.on)
        {
            mSwitches[name] = true;
        }
        EXPECT_EQ(step(), c.expected) << c.name;
        // Drops the iterator while its tree still exists, because the next run() replaces mRoot
        // before it makes a new iterator.
        mIterator.reset();
    }
}

TEST_F(ZKStateTreeTest, EnteringResetsTheStatesTestsBeforeItsEnterActionAndTheIteratorExitsRootFirst)
{
    mRoot = build(state("R", "P", {state("P", "A", {state("A", "", {}, {transition("A", "x")})})}));
    ASSERT_NE(mRoot, nullptr);
    mIterator.reset(mRoot->createStateMachineIterator());
    // Entering runs from the root to the leaf, and x is reset just before A's enter action. R and
    // P have no transitions, so they log no reset.
    EXPECT_EQ(mLog, "+R +P rx +A ");
    mLog.clear();
    mIterator.reset();
    // Destroying the iterator leaves the outermost state first. A transition does the reverse:
    // going from P to Q logs "-A -P".
    EXPECT_EQ(mLog, "-R -P -A ");
}

TEST_F(ZKStateTreeTest, ReferencesTakeTheirMapsFromTheExtraData)
{
    ZKURefCountedPtr<IZKPropertyMap> const extra = newMap();
    ZKPropertyKey const shared{ZKStringToken("SharedState")};
    ZKPropertyKey const test{ZKStringToken("SharedTest")};
    ZKPropertyKey const greeting{ZKStringToken("Greeting")};
    extra->setProperty(shared, state("Shared"), kAllocBucketGeneral);
    extra->setProperty(test, condition("ref"), kAllocBucketGeneral);
    extra->setProperty(greeting, action("hello "), kAllocBucketGeneral);

    ZKURefCountedPtr<IZKPropertyMap> const placeholder = state("Placeholder");
    placeholder->setProperty(kActiveStateReferenceToken, shared, kAllocBucketGeneral);
    // The target is the identifier in the referenced map, not "Placeholder", so targets are
    // matched against the children as they are after references are resolved.
    ZKURefCountedPtr<IZKPropertyMap> const toShared = transition("Shared", "inline");
    toShared->setProperty(kConditionReferenceToken, test, kAllocBucketGeneral);
    ZKURefCountedPtr<IZKPropertyMap> const first = state("First", "", {}, {toShared});
    first->setProperty(kEnterActionReferenceToken, greeting, kAllocBucketGeneral);
    ZKURefCountedPtr<IZKPropertyMap> const root = state("R", "First", {first, placeholder});

    root->setProperty(kExtraDataToken, extra, kAllocBucketGeneral);
    mRoot = build(root);
    ASSERT_NE(mRoot, nullptr);
    mIterator.reset(mRoot->createStateMachineIterator());
    // "hello " stands where "+First " would be, and "rref" shows that the condition being reset is
    // already the referenced one.
    EXPECT_EQ(mLog, "+R rref hello ") << "the referenced enter action";
    mSwitches["inline"] = true;
    EXPECT_EQ(step(), "~First ") << "the referenced condition is used, not the inline one";
    mSwitches["ref"] = true;
    EXPECT_EQ(step(), "-First +Shared ~Shared ~Shared ") << "the child was built from the referenced map";
    mIterator.reset();

    // The placeholder still carries its reference key here. A root with no extra data ignores the
    // key, whereas extra data lacking the entry makes the build fail, as the malformed trees show.
    mRoot = build(state("R", "Placeholder", {placeholder}));
    ASSERT_NE(mRoot, nullptr) << "without extra data the element's own map is used";
    EXPECT_NE(mRoot->findChild(ZKIdentifier(ZKStringToken("Placeholder"))), nullptr);
}

TEST_F(ZKStateTreeTest, TwoChildrenWithOneIdentifierKeepTheSecond)
{
    ZKURefCountedPtr<IZKPropertyMap> const second = state("A");
    second->setProperty(kUpdateActionToken, action("second "), kAllocBucketGeneral);
    // Order matters: the later "A" replaces the earlier one, and the start identifier then
    // resolves to it.
    run(state("R", "A", {state("A"), second}));
    EXPECT_EQ(mRoot->getChildren().size(), 1u);
    EXPECT_EQ(step(), "second ");
}

TEST_F(ZKStateTreeTest, MalformedTreesAreRejectedWithAReportNamingTheState)
{
    ZKURefCountedPtr<IZKPropertyMap> const noExit = state("Mute");
    noExit->removeProperty(kExitActionToken);
    ZKURefCountedPtr<IZKPropertyMap> const unregistered = state("Odd");
    // An empty map stands in for the action, so it names no type that a factory could be found
    // for.
    unregistered->setProperty(kEnterActionToken, newMap(), kAllocBucketGeneral);
    ZKURefCountedPtr<IZKPropertyMap> const noCondition = transition("B", "x");
    noCondition->removeProperty(kConditionToken);
    ZKURefCountedPtr<IZKPropertyMap> const missingReference = state("Lost");
    missingReference->setProperty(kActiveStateReferenceToken, ZKPropertyKey(ZKStringToken("Nowhere")),
                                  kAllocBucketGeneral);
    // The unresolved reference is reported under the parent "Holder", whose children are being
    // built, and not under "Lost".
    ZKURefCountedPtr<IZKPropertyMap> const withMissingReference = state("Holder", "Lost", {missingReference});
    withMissingReference->setProperty(kExtraDataToken, newMap(), kAllocBucketGeneral);

    struct Case
    {
        char const* name;
        ZKURefCountedPtr<IZKPropertyMap> tree;
        char const* state;
    };
    // A target must be a child of the same parent. Q is a sibling of P but not of A, so A may not
    // lead to it, and the root has no siblings at all, so even a transition to itself is refused.
    // The expected names include their quotes, so a stray letter R elsewhere in a report doesn't
    // match.
    Case const cases[] = {
        {"children but no start child", state("R", "Z", {state("A"), state("B")}), "\"R\""},
        {"a target that is no sibling",
         state("R", "P", {state("P", "A", {state("A", "", {}, {transition("Q", "x")})}), state("Q")}),
         "\"A\""},
        {"a transition on the root", state("R", "", {}, {transition("R", "x")}), "\"R\""},
        {"a missing extra-data entry", withMissingReference, "\"Holder\""},
        {"a missing action map", state("R", "Mute", {noExit}), "\"Mute\""},
        {"an unregistered action type", state("R", "Odd", {unregistered}), "\"Odd\""},
        {"a transition without condition", state("R", "A", {state("A", "", {}, {noCondition}), state("B")}),
         "\"A\""},
    };
    for (Case const& c : cases)
    {
        mErrors.reports.clear();
        EXPECT_EQ(build(c.tree), nullptr) << c.name;
        ASSERT_EQ(mErrors.reports.size(), 1u) << c.name;
        EXPECT_NE(mErrors.reports.front().find(c.state), std::string::npos)
            << c.name << ": " << mErrors.reports.front();
    }
    mErrors.reports.clear();
    EXPECT_NE(build(state("R", "A", {state("A"), state("B")})), nullptr)
        << "the factory builds again after a rejection";
    EXPECT_TRUE(mErrors.reports.empty());
}

TEST_F(ZKStateTreeTest, AStepAllocatesNothing)
{
    run(state(
        "R", "P",
        {state("P", "A",
               {state("A", "", {}, {transition("B", "ab")}), state("B", "", {}, {transition("A", "ba")})},
               {transition("Q", "pq")}),
         state("Q", "", {}, {transition("P", "qp")})}));
    // With every condition true the outer transition wins: P leads to Q in pass one, Q leads back
    // to P and its start child A in pass two, and the step ends there. Each step therefore covers
    // leaving, entering, resetting and updating.
    mSwitches["ab"] = mSwitches["ba"] = mSwitches["pq"] = mSwitches["qp"] = true;
    step();
    AllocationCounter const counter;
    for (int i = 0; i < 10; ++i)
    {
        // Calls update() directly because step() returns a copy of the log, which may itself
        // allocate.
        mIterator->update();
    }
    EXPECT_EQ(counter.allocations(), 0u);
}
} // namespace

/*
 * Pins down two string helpers of the behaviour class with small tables, one matching behaviour
 * names to file names and one cutting a category out of an animation name.
 */
#include "animation/behaviour/ZKHavokBehavior.h"

#include <gtest/gtest.h>

TEST(ZKHavokBehaviorNamesTest, ABehaviourFileAnswersToTheNameBeforeItsFirstDot)
{
    struct Case
    {
        char const* behavior;
        char const* file;
        bool matches;
    };
    // Both sides are cut at their first dot and then compared exactly, so case counts, a shared
    // beginning isn't enough, and an empty behaviour name matches nothing here.
    for (Case const c : {Case{"Panda.hkb", "Panda.xml", true}, Case{"Panda.hkb", "Panda", true},
                         Case{"Panda.hkb", "PandaBaby.xml", false}, Case{"Panda", "panda.xml", false},
                         Case{"", "Panda.xml", false}})
    {
        EXPECT_EQ(ZKHavokBehavior::namesMatch(c.behavior, c.file), c.matches) << c.behavior << " " << c.file;
    }
}

TEST(ZKHavokBehaviorNamesTest, AnAnimationsCategoryLiesBetweenThePrefixAndTheNextUnderscore)
{
    struct Case
    {
        char const* prefix;
        char const* animation;
        char const* category;
    };
    // "None" is the fallback passed in. It comes back for a foreign or empty prefix and also for
    // "Panda_Walk", where no underscore closes the category.
    for (Case const c : {Case{"Panda_", "Panda_Walk_Loop", "Walk"}, Case{"Panda_", "Tiger_Walk_Loop", "None"},
                         Case{"Panda_", "Panda_Walk", "None"}, Case{"", "Panda_Walk_Loop", "None"}})
    {
        EXPECT_EQ(ZKHavokBehavior::extractAnimationCategory("None", c.prefix, c.animation), c.category)
            << c.animation;
    }
}

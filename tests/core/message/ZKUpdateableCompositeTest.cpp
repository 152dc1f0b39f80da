/*
 * Checks that a composite updates its entries in insertion order and copes with an entry that
 * inserts another one during the walk.
 */
#include "core/message/ZKUpdateableComposite.h"

#include "UpdateableProbe.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{
using Probe = UpdateableProbe;

TEST(ZKUpdateableCompositeTest, UpdatesInInsertionOrderAndTakesInsertionsDuringAWalkFromTheNextOneOn)
{
    std::string log;
    Probe a(log, 'a'), b(log, 'b'), c(log, 'c');
    ZKUpdateableComposite composite;
    composite.insert(&a);
    // A null pointer is accepted and adds nothing to either walk.
    composite.insert(nullptr);
    composite.insert(&b);
    b.action = [&]
    {
        composite.insert(&c);
        // Makes the insertion happen once; otherwise the second update would insert c again.
        b.action = nullptr;
    };
    composite.update();
    log += '|';
    composite.update();
    EXPECT_EQ(log, "ab|abc");
}
} // namespace

/*
 * Checks two kinds of smart pointer. Reference-counted pointers own their object and delete it
 * when the last one lets go. Safe-handled pointers do not own it: they share a counted record with
 * the object, and when the object dies they read as null while the record lives on for them.
 * Copying or assigning objects must leave the counts and records of both sides alone.
 */
#include "core/math/ZKUDangleAlertSafeHandled.h"
#include "core/math/ZKURefCountedPtr.h"
#include "core/math/ZKUSafeHandledPtr.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace
{
struct Target : ZKUSafeHandled
{
    int value = 0;
};

struct Counted : ZKURefCounted
{
    explicit Counted(bool& destroyed) : mDestroyed(destroyed) {}
    // The destructor reports through the caller's flag, so the flag must outlive the object. It is
    // virtual because the last owner may hold the object as its base type.
    virtual ~Counted() { mDestroyed = true; }
    bool& mDestroyed;
};
struct Plain : ZKURefCounted
{
    int value = 0;
};
struct DerivedCounted : Counted
{
    using Counted::Counted;
};

// Takes the untyped base, so it works for pointers to any target type and for an object's own
// handle.
int recordCount(ZKUSafeHandledPtrBase const& pointer)
{
    return pointer.getSafeHandleRecord()->getRefCount();
}

TEST(ZKURefCountedPtrTest, TheLastPointerToLetGoDeletesTheObject)
{
    bool destroyed = false;
    auto* object = new DerivedCounted(destroyed);
    {
        ZKURefCountedPtr<DerivedCounted> first(object);
        ZKURefCountedPtr<Counted const> shared = first;
        // Moving hands over the reference without raising the count: first and moved make 2, and
        // shared ends up empty.
        ZKURefCountedConstPtr<Counted> moved = std::move(shared);
        EXPECT_EQ(object->getRefCount(), 2);
        EXPECT_FALSE(shared);

        ZKURefCountedPtr<DerivedCounted> const& alias = first;
        first = alias;
        EXPECT_EQ(object->getRefCount(), 2) << "self-assignment keeps the reference";
        // Here release gives up the pointer's reference, so moved becomes the sole owner and
        // deletes the object when the block ends.
        first.release();
        EXPECT_FALSE(destroyed);
        EXPECT_EQ(moved.get(), object);
    }
    EXPECT_TRUE(destroyed);
}

TEST(ZKURefCountedPtrTest, ACopiedObjectStartsUnshared)
{
    ZKURefCountedPtr<Plain> a(new Plain());
    ZKURefCountedPtr<Plain> b(new Plain());
    ZKURefCountedPtr<Plain> alsoB = b;
    Plain copy(*a);
    // A copied count of 1 would claim a holder that the new object does not have.
    EXPECT_EQ(copy.getRefCount(), 0);
    *b = *a;
    // The two holders are b and alsoB; taking over a's count of 1 would delete the object while
    // one of them still pointed to it.
    EXPECT_EQ(b->getRefCount(), 2) << "assignment keeps the target's own holders";
}

TEST(ZKUSafeHandledPtrTest, DestroyingTheObjectNullsEveryPointerButKeepsTheRecord)
{
    auto* target = new Target();
    ZKUSafeHandledPtr<Target> a(target);
    ZKUSafeHandledPtr<Target> b = a;
    ZKUSafeHandledPtr<Target const> c(target);
    EXPECT_EQ(a.get(), target);
    EXPECT_EQ(static_cast<Target const*>(c), target);
    EXPECT_EQ(a.getSafeHandleRecord(), c.getSafeHandleRecord()) << "one record per object";
    EXPECT_EQ(recordCount(a), 4) << "the object's own handle and three pointers";

    delete target;
    // The pointers have different target types, so the loop goes through their common base. It
    // examines the pointers and never touches the deleted object.
    for (ZKUSafeHandledPtrBase const* pointer :
         std::initializer_list<ZKUSafeHandledPtrBase const*>{&a, &b, &c})
    {
        EXPECT_TRUE(pointer->isInvalid());
        EXPECT_FALSE(pointer->isValid());
    }
    EXPECT_EQ(a.get(), nullptr);
    EXPECT_EQ(c.get(), nullptr);
    // The object gave up its own reference when it died, so the count falls from 4 to 3.
    EXPECT_EQ(recordCount(a), 3) << "the record lives while pointers hold it";
}

TEST(ZKUSafeHandledPtrTest, PointersToADangleAlertObjectClearWhenItDies)
{
    struct Texture : ZKUDangleAlertSafeHandled
    {
    };
    auto* texture = new Texture();
    ZKUSafeHandledPtr<Texture> const pointer(texture);
    EXPECT_EQ(pointer.get(), texture);
    delete texture;
    EXPECT_EQ(pointer.get(), nullptr);
}

TEST(ZKUSafeHandledPtrTest, PointersFollowAssignmentAndNull)
{
    Target first;
    Target second;
    ZKUSafeHandledPtr<Target> pointer;
    EXPECT_TRUE(pointer.isInvalid());
    pointer = &first;
    pointer->value = 7;
    EXPECT_EQ(first.value, 7);
    pointer.acquire(&second);
    EXPECT_EQ(pointer.get(), &second);
    // What remains is the object's own handle, so moving a pointer to another target must release
    // its reference to the old record.
    EXPECT_EQ(recordCount(first.getSafeHandledPtrBase()), 1) << "the old record lost its pointer";
    pointer = nullptr;
    EXPECT_TRUE(pointer.isInvalid());
    // A null pointer holds no record at all, whereas a pointer whose object has died still has
    // one.
    EXPECT_EQ(pointer.getSafeHandleRecord().get(), nullptr);
}

TEST(ZKUSafeHandledPtrTest, ACopyOfAnObjectIsADifferentTarget)
{
    auto* original = new Target();
    ZKUSafeHandledPtr<Target> toOriginal(original);
    {
        // The copy needs a record of its own; sharing the original's would let the copy's death at
        // the end of this block null toOriginal.
        Target copy(*original);
        ZKUSafeHandledPtr<Target> toCopy(&copy);
        EXPECT_EQ(toCopy.get(), &copy);
        copy = *original;
        EXPECT_EQ(toCopy.get(), &copy) << "assignment keeps each object's own pointers";
    }
    EXPECT_EQ(toOriginal.get(), original) << "the copy's death leaves the original's pointers";
    delete original;
    EXPECT_EQ(toOriginal.get(), nullptr);
}
} // namespace

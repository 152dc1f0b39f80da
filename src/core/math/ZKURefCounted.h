#pragma once

template <class T> class ZKURefCountedPtr;

// Base of objects shared through ZKURefCountedPtr. The count is the number of counted pointers that
// hold the object: 0 after construction; the pointer that takes it back to 0 deletes the object.
// A copy is a new object that no pointer holds yet.
class ZKURefCounted
{
public:
    int getRefCount() const { return mRefCount; }

protected:
    ZKURefCounted() = default;
    ZKURefCounted(ZKURefCounted const&) {}
    ZKURefCounted& operator=(ZKURefCounted const&) { return *this; }
    ~ZKURefCounted() = default;

private:
    template <class T> friend class ZKURefCountedPtr;

    // Counting does not change the object, so const objects can be shared too.
    mutable int mRefCount = 0;
};

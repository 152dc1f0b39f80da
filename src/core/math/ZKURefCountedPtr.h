#pragma once
#include "core/math/ZKURefCounted.h"

#include <concepts>
#include <cstddef>
#include <utility>

// Intrusive counted pointer to a ZKURefCounted object; null is allowed everywhere. The last pointer
// to let go deletes the object through T's destructor, which must be virtual when T is a base.
template <class T> class ZKURefCountedPtr
{
public:
    constexpr ZKURefCountedPtr() = default;
    constexpr ZKURefCountedPtr(std::nullptr_t) {}
    ZKURefCountedPtr(T* object) { acquire(object); }
    ZKURefCountedPtr(ZKURefCountedPtr const& other) { acquire(other.mpObject); }
    template <class U>
    requires std::convertible_to<U*, T*> ZKURefCountedPtr(ZKURefCountedPtr<U> const& other)
    {
        acquire(other.get());
    }
    ZKURefCountedPtr(ZKURefCountedPtr&& other) noexcept : mpObject(std::exchange(other.mpObject, nullptr)) {}
    ~ZKURefCountedPtr() { release(); }

    ZKURefCountedPtr& operator=(ZKURefCountedPtr const& other)
    {
        acquire(other.mpObject);
        return *this;
    }
    ZKURefCountedPtr& operator=(ZKURefCountedPtr&& other) noexcept
    {
        if (this != &other)
        {
            release();
            mpObject = std::exchange(other.mpObject, nullptr);
        }
        return *this;
    }

    // Holds object (null: nothing) instead of the current one; taking the new reference first
    // keeps an object alive that only the old one held.
    void acquire(T* object)
    {
        if (object != nullptr)
        {
            ++object->mRefCount;
        }
        release();
        mpObject = object;
    }
    // Lets go of the object; the pointer is null before a last release deletes it.
    void release()
    {
        T* const object = std::exchange(mpObject, nullptr);
        if (object != nullptr && --object->mRefCount == 0)
        {
            destroy(object);
        }
    }

    T* get() const { return mpObject; }
    T* operator->() const { return mpObject; }
    T& operator*() const { return *mpObject; }
    explicit operator bool() const { return mpObject != nullptr; }
    bool operator==(ZKURefCountedPtr const& other) const = default;

private:
    // Out of line, so that the compiler does not take the delete on one pointer's last release for a
    // use after free through another pointer to the same object.
    [[gnu::noinline]] static void destroy(T* object) { delete object; }

    T* mpObject = nullptr;
};

// A counted pointer through which the object cannot be changed.
template <class T> using ZKURefCountedConstPtr = ZKURefCountedPtr<T const>;

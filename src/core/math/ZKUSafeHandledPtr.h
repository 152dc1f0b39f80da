#pragma once
#include "core/math/ZKUSafeHandled.h"

// Weak pointer to a T that derives from ZKUSafeHandled: it reads null once the T is destroyed.
template <class T> class ZKUSafeHandledPtr : public ZKUSafeHandledPtrBase
{
public:
    constexpr ZKUSafeHandledPtr() = default;
    ZKUSafeHandledPtr(T* object) { acquire(object); }
    ZKUSafeHandledPtr& operator=(T* object)
    {
        acquire(object);
        return *this;
    }

    // Shares the object's record; null points at nothing.
    void acquire(T* object)
    {
        setSafeHandleRecord(object != nullptr ? object->getSafeHandledPtrBase().getSafeHandleRecord()
                                              : ZKURefCountedPtr<ZKUSafeHandleRecord>());
    }

    // The object, or null when there is none or it has been destroyed.
    T* get() const { return static_cast<T*>(getObject()); }
    operator T*() const { return get(); }
    T* operator->() const { return get(); }
};

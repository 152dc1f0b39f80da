#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/math/ZKUSafeHandleRecord.h"

// A weak pointer to a ZKUSafeHandled object through a shared record. Copies share the record, so
// they all read null once the object is destroyed.
class ZKUSafeHandledPtrBase
{
public:
    constexpr ZKUSafeHandledPtrBase() = default;
    ZKUSafeHandledPtrBase(ZKUSafeHandledPtrBase const&) = default;
    ZKUSafeHandledPtrBase& operator=(ZKUSafeHandledPtrBase const&) = default;
    virtual ~ZKUSafeHandledPtrBase() = default;

    // True while the pointer has a record whose object is alive.
    bool isValid() const { return getObject() != nullptr; }
    bool isInvalid() const { return getObject() == nullptr; }
    // Marks the object as gone for every pointer that shares the record.
    void setInvalid();
    void setSafeHandleRecord(ZKURefCountedPtr<ZKUSafeHandleRecord> const& record) { mRecord = record; }
    ZKURefCountedPtr<ZKUSafeHandleRecord> const& getSafeHandleRecord() const { return mRecord; }

protected:
    ZKUSafeHandled* getObject() const { return mRecord ? mRecord->getObject() : nullptr; }

private:
    ZKURefCountedPtr<ZKUSafeHandleRecord> mRecord;
};

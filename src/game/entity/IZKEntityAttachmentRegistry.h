#pragma once
#include "core/memory/ZKAllocator.h"

#include <vector>

class IZKAttachment;
class IZKEntity;
class ZKEntityAttachment;

// The attachments updated every frame. It holds them without owning them and applies
// registrations and unregistrations in its own update; unregistering an attachment that is no
// longer registered has no effect. The game supplies it.
class IZKEntityAttachmentRegistry
{
public:
    static constexpr eAllocBucket kAllocBucketAttachments = static_cast<eAllocBucket>(50);
    using AttachmentList = std::vector<IZKAttachment*, ZKAllocator<IZKAttachment*, kAllocBucketAttachments>>;

    virtual ~IZKEntityAttachmentRegistry() = default;
    virtual void update() = 0;
    virtual void registerAttachment(IZKAttachment* attachment) = 0;
    virtual void unregisterAttachment(IZKAttachment* attachment) = 0;
    // The entity attachment that moves this child, or null.
    virtual ZKEntityAttachment const* getEntityAttachment(IZKEntity const* child) const = 0;
    virtual ZKEntityAttachment* getEntityAttachment(IZKEntity const* child) = 0;
    virtual AttachmentList const& getAttachmentList() = 0;
};

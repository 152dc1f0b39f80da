#pragma once
#include "core/memory/ZKAllocator.h"
#include "entity/attachment/IZKEntityAttachmentComponent.h"

#include <vector>

class IZKEntityAttachmentRegistry;

// The engine's attachment component: a list of owned attachments and the registry they update
// in. Entering and leaving the world mean nothing here; the game's component forwards them.
class ZKEntityAttachmentComponent : public IZKEntityAttachmentComponent
{
public:
    static constexpr eAllocBucket kAllocBucketAttachments = static_cast<eAllocBucket>(50);

    explicit ZKEntityAttachmentComponent(IZKEntityAttachmentRegistry* registry) : mpRegistry(registry) {}
    ~ZKEntityAttachmentComponent() override;
    ZKEntityAttachmentComponent(ZKEntityAttachmentComponent const&) = delete;
    ZKEntityAttachmentComponent& operator=(ZKEntityAttachmentComponent const&) = delete;

    IZKAttachment* getFirstAttachment(ZKStringToken const& name) override;
    IZKAttachment* getFirstAttachment(IZKAttachment::AttachmentSystemType type) override;
    void addAttachment(IZKAttachment* attachment) override;
    bool dropAttachment(IZKAttachment* attachment, bool destroy) override;
    void collectEntitiesAttachedTo(IZKEntityCollector& collector) override;
    void notifyEntityAddedToWorld() override {}
    void notifyEntityRemovedFromWorld() override {}
    void destroyAllAttachments() override;

    // Takes the attachment out of the list, if there; neither unregisters nor deletes it.
    void removeAttachment(IZKAttachment* attachment);

protected:
    using Attachments = std::vector<IZKAttachment*, ZKAllocator<IZKAttachment*, kAllocBucketAttachments>>;
    Attachments const& getAttachments() const { return mAttachments; }

private:
    // Unregisters and deletes.
    void destroy(IZKAttachment* attachment);

    Attachments mAttachments;
    IZKEntityAttachmentRegistry* mpRegistry;
};

#pragma once
#include "core/message/IZKUpdateable.h"
#include "core/message/ZKUListener.h"
#include "game/entity/IZKEntityAttachmentMgr.h"
#include "game/entity/QXEntityAttachmentRegistry.h"

class IZKEntityAttachmentComponent;
class IZKErrorHandler;

// The program's attachment service: makes entity attachments, hangs them on their parents, drops
// them, finds them and updates every live attachment once a frame (the game loop's "attachmgr"
// step). A child leaving the world ("EntityRemovedFromWorld") is taken off its parent, whose
// attachment is deleted. Attachments belong to their entities' components; it owns the registry.
class QXEntityAttachmentMgr : public IZKEntityAttachmentMgr, public IZKUpdateable, public ZKUListener
{
public:
    static constexpr eAllocBucket kAllocBucketAttachments = static_cast<eAllocBucket>(4);

    QXEntityAttachmentMgr(IZKUMessageHandler& handler, IZKErrorHandler& errors);
    ~QXEntityAttachmentMgr() override;
    QXEntityAttachmentMgr(QXEntityAttachmentMgr const&) = delete;
    QXEntityAttachmentMgr& operator=(QXEntityAttachmentMgr const&) = delete;

    // Registry update, every live attachment not waiting for removal, registry update again: what
    // the attachments add or remove takes effect in the same frame.
    void update() override;
    // The entity's component takes it over; an entity without one lets it go, with a report.
    void parentAttachment(IZKAttachment* attachment, IZKEntity* entity) override;
    IZKEntityAttachmentRegistry& getRegistry() override { return mRegistry; }
    // A Fixed child follows the bone's rest pose, a Dynamic one the animated bone; any other
    // motion type, or a bone the parent lacks, attaches nothing (with a report).
    void parentAttachment(IZKEntity* child, IZKEntity* parent, ZKStringToken const& bone,
                          ZKUTransform const& offset) override;
    // Takes over boneTransform; null, deleting it, when the parent, its model or the child is null.
    ZKEntityAttachment* createEntityAttachment(IZKBoneTransform const* boneTransform, IZKEntity const* parent,
                                               IZKModelComponent const* model, IZKEntity* child,
                                               ZKStringToken const& bone, ZKUTransform const& offset) override;
    void orphanAttachment(IZKEntity* entity, ZKStringToken const& name) override;
    void orphanAttachment(IZKEntity const* entity, IZKAttachment* attachment, bool destroy) override;
    void orphanAllAttachments(IZKEntity* entity) override;
    // Both skip attachments waiting for removal, which may already be deleted.
    ZKEntityAttachment* findEntityAttachmentForChild(IZKEntity const& child) const override;
    IZKAttachment* findSoundAttachmentForChild(IZKEntity const& child) const override;
    // Forgets the live attachments without deleting any.
    void reset() override { mRegistry.clearLive(); }

    void processMessage(ZKUMessage const& message) override;

private:
    static IZKEntityAttachmentComponent* componentOf(IZKEntity const* entity);
    // The child's attachment set up on the parent's bone, or null with a report.
    ZKEntityAttachment* finalizeAttachment(IZKEntity* child, IZKEntity* parent, ZKStringToken const& bone,
                                           ZKUTransform const& offset);
    void reportNotAttached(IZKEntity const& child, IZKEntity const& parent, char const* reason);

    IZKErrorHandler& mErrors;
    // Mutable: the finders answer through the registry's own look-up.
    mutable QXEntityAttachmentRegistry mRegistry;
};

#pragma once
#include "game/entity/IZKEntityAttachmentRegistry.h"

// The live attachments, with registrations and removals queued until the next update. It owns no
// attachment. An attachment waiting in the removal queue may already be deleted: nothing of it is
// read until the update erases it.
class QXEntityAttachmentRegistry : public IZKEntityAttachmentRegistry
{
public:
    // Appends the queued registrations not yet live, then erases the first live occurrence of each
    // queued removal; an attachment registered and removed in between is never live.
    void update() override;
    void registerAttachment(IZKAttachment* attachment) override { mToRegister.push_back(attachment); }
    void unregisterAttachment(IZKAttachment* attachment) override { mToUnregister.push_back(attachment); }
    // The first live entity attachment of the child that is not waiting for removal, or null.
    ZKEntityAttachment const* getEntityAttachment(IZKEntity const* child) const override;
    ZKEntityAttachment* getEntityAttachment(IZKEntity const* child) override;
    AttachmentList const& getAttachmentList() override { return mLive; }

    // Whether the attachment waits in the removal queue, so that it must not be touched.
    bool isUnregistering(IZKAttachment const* attachment) const;
    // Forgets the live attachments without deleting any.
    void clearLive() { mLive.clear(); }

private:
    AttachmentList mToRegister;
    AttachmentList mToUnregister;
    AttachmentList mLive;
};

#pragma once
#include "entity/attachment/ZKEntityAttachmentComponent.h"

// An entity's attachments ("AttachmentComponent"). Only entity and particle attachments can be
// dropped; entering and leaving the world is passed on to every attachment.
class QXEntityAttachmentComponent : public ZKEntityAttachmentComponent
{
public:
    explicit QXEntityAttachmentComponent(IZKEntityAttachmentRegistry* registry)
        : ZKEntityAttachmentComponent(registry)
    {
    }
    ~QXEntityAttachmentComponent() override = default;

    // False, changing nothing, for a null attachment or one of another kind.
    bool dropAttachment(IZKAttachment* attachment, bool destroy) override;
    void notifyEntityAddedToWorld() override;
    void notifyEntityRemovedFromWorld() override;
};

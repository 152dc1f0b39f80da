#pragma once

class ZKEntityHandle;

// Who holds what through the behaviour characters' attachments (an animal carrying an object in
// its mouth). Entities are compared by GUID.
class IZKBehavioralAttachmentManager
{
public:
    virtual ~IZKBehavioralAttachmentManager() = default;
    // What the entity holds; false and the null handle when it holds nothing.
    virtual bool entityIsAttacher(ZKEntityHandle const& attacher, ZKEntityHandle& attachee) const = 0;
    // Who holds the entity; false and the null handle when nothing does.
    virtual bool entityIsAttachee(ZKEntityHandle const& attachee, ZKEntityHandle& attacher) const = 0;
    // Whether attacher holds attachee.
    virtual bool attachmentExists(ZKEntityHandle const& attacher, ZKEntityHandle const& attachee) const = 0;
};

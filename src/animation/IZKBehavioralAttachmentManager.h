#pragma once

class IZKEntityMgr;
class ZKEntityHandle;
class hkbAttachmentManager;

// Who holds what through the behaviour characters' attachments (an animal carrying an object in
// its mouth). Entities are compared by GUID.
class IZKBehavioralAttachmentManager
{
public:
    virtual ~IZKBehavioralAttachmentManager() = default;
    // Once a frame, by the owner.
    virtual void update() = 0;
    // The entities the attached bodies belong to are found through this manager.
    virtual void init(IZKEntityMgr* entities) = 0;
    // The kit's manager the behaviour graphs attach through.
    virtual hkbAttachmentManager* getAttachmentManager() = 0;
    // What the entity holds; false and the null handle when it holds nothing.
    virtual bool entityIsAttacher(ZKEntityHandle const& attacher, ZKEntityHandle& attachee) const = 0;
    // Who holds the entity; false and the null handle when nothing does.
    virtual bool entityIsAttachee(ZKEntityHandle const& attachee, ZKEntityHandle& attacher) const = 0;
    // Whether attacher holds attachee.
    virtual bool attachmentExists(ZKEntityHandle const& attacher, ZKEntityHandle const& attachee) const = 0;
};

#pragma once
#include "physkit/hkReferencedObject.h"
#include "physkit/hkTransform.h"

#include <vector>

class hkbCharacter;
class hkpRigidBody;

// One side of an attachment: a rigid body, or a character's bone, with a frame relative to it.
struct hkbHandle
{
    hkTransform m_frame;
    hkpRigidBody* m_rigidBody = nullptr;
    hkbCharacter* m_character = nullptr;
    int m_boneIndex = -1;
};

// An attachee held by an attacher; the manager keeps the attachee on the attacher's frame. The
// instance holds a reference on each side's body and character, so a side whose owner goes while
// it is attached stays valid until the instance is let go.
class hkbAttachmentInstance : public hkReferencedObject
{
public:
    hkbAttachmentInstance(hkbHandle const& attacher, hkbHandle const& attachee);
    ~hkbAttachmentInstance() override;
    hkbAttachmentInstance(hkbAttachmentInstance const&) = delete;
    hkbAttachmentInstance& operator=(hkbAttachmentInstance const&) = delete;

    hkbHandle const m_attacherHandle;
    hkbHandle const m_attacheeHandle;
};

// The attachments between characters and bodies (an object carried in a jaw). A body is the
// attachee of at most one instance.
class hkbAttachmentManager : public hkReferencedObject
{
public:
    ~hkbAttachmentManager() override;

    // The new instance (owned by the manager); an attachee held already leaves its old attacher.
    // Null when the attachee handle has no body.
    hkbAttachmentInstance* attachHandles(hkbHandle const& attacher, hkbHandle const& attachee);
    // False when the instance is not the manager's.
    bool detach(hkbAttachmentInstance* instance);
    // False when the body is no attachee.
    bool detachAttachee(hkpRigidBody const* body);
    // Moves every attachee body onto its attacher's frame, at rest relative to it.
    void update(hkReal timestep);

    std::vector<hkbAttachmentInstance*> const& getAttachments() const { return m_attachments; }
    // A side's body: a character's is the ragdoll body of its bone (bone 0 when the bone is out of
    // range), null without a ragdoll.
    static hkpRigidBody* getHandleBody(hkbHandle const& handle);

private:
    std::vector<hkbAttachmentInstance*> m_attachments;
};

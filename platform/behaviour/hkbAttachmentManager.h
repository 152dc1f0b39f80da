#pragma once
#include "physkit/hkReferencedObject.h"

#include <vector>

class hkbCharacter;
class hkpRigidBody;

// The bodies attached to characters' bones (a carried object, a body held in a jaw), each body to
// one bone at a time.
class hkbAttachmentManager : public hkReferencedObject
{
public:
    struct Attachment
    {
        hkpRigidBody* m_body = nullptr;
        hkbCharacter* m_character = nullptr;
        int m_boneIndex = -1;
    };

    // A body attached already moves to the new bone.
    void attach(hkpRigidBody* body, hkbCharacter* character, int boneIndex);
    // False when the body was not attached.
    bool detach(hkpRigidBody* body);
    // Null when the body is not attached.
    Attachment const* findAttachment(hkpRigidBody const* body) const;
    std::vector<Attachment> const& getAttachments() const { return m_attachments; }

private:
    std::vector<Attachment> m_attachments;
};

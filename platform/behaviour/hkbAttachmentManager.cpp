#include "behaviour/hkbAttachmentManager.h"

#include <algorithm>

void hkbAttachmentManager::attach(hkpRigidBody* body, hkbCharacter* character, int boneIndex)
{
    if (!body)
        return;
    detach(body);
    m_attachments.push_back({body, character, boneIndex});
}

bool hkbAttachmentManager::detach(hkpRigidBody* body)
{
    auto const place = std::find_if(m_attachments.begin(), m_attachments.end(),
                                    [body](Attachment const& a) { return a.m_body == body; });
    if (place == m_attachments.end())
        return false;
    m_attachments.erase(place);
    return true;
}

hkbAttachmentManager::Attachment const* hkbAttachmentManager::findAttachment(hkpRigidBody const* body) const
{
    for (Attachment const& attachment : m_attachments)
        if (attachment.m_body == body)
            return &attachment;
    return nullptr;
}

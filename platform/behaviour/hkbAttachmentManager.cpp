#include "behaviour/hkbAttachmentManager.h"

#include "behaviour/hkbCharacter.h"
#include "behaviour/hkbRagdollController.h"
#include "physkit/hkaRagdollInstance.h"
#include "physkit/hkpRigidBody.h"

#include <algorithm>

namespace
{
void hkbAttachmentRetain(hkbHandle const& side)
{
    if (side.m_rigidBody)
        side.m_rigidBody->addReference();
    if (side.m_character)
        side.m_character->addReference();
}

void hkbAttachmentRelease(hkbHandle const& side)
{
    if (side.m_rigidBody)
        side.m_rigidBody->removeReference();
    if (side.m_character)
        side.m_character->removeReference();
}
} // namespace

hkbAttachmentInstance::hkbAttachmentInstance(hkbHandle const& attacher, hkbHandle const& attachee)
    : m_attacherHandle(attacher), m_attacheeHandle(attachee)
{
    hkbAttachmentRetain(m_attacherHandle);
    hkbAttachmentRetain(m_attacheeHandle);
}

hkbAttachmentInstance::~hkbAttachmentInstance()
{
    hkbAttachmentRelease(m_attacherHandle);
    hkbAttachmentRelease(m_attacheeHandle);
}

hkbAttachmentManager::~hkbAttachmentManager()
{
    for (hkbAttachmentInstance* const instance : m_attachments)
        instance->removeReference();
}

hkbAttachmentInstance* hkbAttachmentManager::attachHandles(hkbHandle const& attacher,
                                                           hkbHandle const& attachee)
{
    hkpRigidBody* const body = getHandleBody(attachee);
    if (!body)
        return nullptr;
    detachAttachee(body);
    auto* const instance = new hkbAttachmentInstance(attacher, attachee);
    m_attachments.push_back(instance);
    return instance;
}

bool hkbAttachmentManager::detach(hkbAttachmentInstance* instance)
{
    auto const place = std::find(m_attachments.begin(), m_attachments.end(), instance);
    if (place == m_attachments.end())
        return false;
    m_attachments.erase(place);
    instance->removeReference();
    return true;
}

bool hkbAttachmentManager::detachAttachee(hkpRigidBody const* body)
{
    auto const place =
        std::find_if(m_attachments.begin(), m_attachments.end(),
                     [body](hkbAttachmentInstance* i) { return getHandleBody(i->m_attacheeHandle) == body; });
    return place != m_attachments.end() && detach(*place);
}

void hkbAttachmentManager::update(hkReal)
{
    for (hkbAttachmentInstance const* const instance : m_attachments)
    {
        hkpRigidBody const* const holder = getHandleBody(instance->m_attacherHandle);
        hkpRigidBody* const held = getHandleBody(instance->m_attacheeHandle);
        if (!holder || !held)
            continue;
        hkTransform frame;
        frame.setMul(holder->getTransform(), instance->m_attacherHandle.m_frame);
        held->setTransform(frame);
        held->setLinearVelocity(holder->getLinearVelocity());
        held->setAngularVelocity(hkVector4{});
    }
}

hkpRigidBody* hkbAttachmentManager::getHandleBody(hkbHandle const& handle)
{
    if (!handle.m_character)
        return handle.m_rigidBody;
    hkbRagdollController const* const controller = handle.m_character->getRagdollController();
    hkaRagdollInstance const* const ragdoll = controller ? controller->getRagdoll() : nullptr;
    if (!ragdoll || ragdoll->getNumBones() == 0)
        return nullptr;
    int const bone =
        handle.m_boneIndex >= 0 && handle.m_boneIndex < ragdoll->getNumBones() ? handle.m_boneIndex : 0;
    return ragdoll->getRigidBodyOfBone(bone);
}

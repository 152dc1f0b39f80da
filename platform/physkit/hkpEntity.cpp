/*
 * Numbers entities from 1 through an atomic counter, so entities made on different threads still
 * get different uids, and manages the local frame's reference.
 */
#include "physkit/hkpEntity.h"

#include "physkit/hkLocalFrame.h"

#include <atomic>

namespace
{
std::atomic<hkUint32> sNextUid{1};
}

hkpEntity::hkpEntity(hkpShape const* shape) : hkpWorldObject(OBJECT_ENTITY, shape), m_uid(sNextUid++) {}

hkpEntity::~hkpEntity()
{
    setLocalFrame(nullptr);
}

void hkpEntity::setLocalFrame(hkLocalFrame* frame)
{
    // Adding before removing keeps a frame alive when it is set again and this was its last
    // reference.
    if (frame)
        frame->addReference();
    if (m_localFrame)
        m_localFrame->removeReference();
    m_localFrame = frame;
}

#include "physkit/hkpEntity.h"

#include <atomic>

namespace
{
std::atomic<hkUint32> sNextUid{1};
}

hkpEntity::hkpEntity(hkpShape const* shape) : hkpWorldObject(OBJECT_ENTITY, shape), m_uid(sNextUid++) {}

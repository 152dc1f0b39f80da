/*
 * Brings the kit's memory and base system up in the constructor and takes them down in the
 * destructor. The error handler is a member, so it is in place before start-up and outlasts the
 * destructor's body.
 */
#include "physics/havok/ZKHavokManager.h"

#include "physics/havok/ZKHavokPoolMemoryManager.h"
#include "physkit/hkBaseSystem.h"
#include "physkit/hkError.h"
#include "physkit/hkMemoryClass.h"
#include "physkit/hkThreadMemory.h"
#include "render/scene/ZKFastSkinnerMemoryPool.h"

ZKHavokManager::ZKHavokManager(IZKErrorHandler& errors) : mErrorHandler(errors)
{
    mpPool = new ZKHavokPoolMemoryManager();
    mpThreadMemory = new hkThreadMemory(mpPool);
    hkBaseSystem::init(mpPool, mpThreadMemory, &ZKHavokErrorHandler::outputHavokMsg, nullptr);
    // The base system (and the thread memory) keep the pool alive from here on.
    mpPool->removeReference();
    mpStack = mpThreadMemory->allocateChunk(kStackSize, HK_MEMORY_CLASS_BASE);
    mpThreadMemory->setStackArea(mpStack, kStackSize);
    ZKFastSkinner::MemoryPool::CreateInstanceIfNeeded();
    hkError::setEnabled(kSilencedReport, false);
}

ZKHavokManager::~ZKHavokManager()
{
    ZKFastSkinner::MemoryPool::DestroyInstance();
    // The stack area is detached before its chunk is freed, and the chunk goes back with the size
    // and class it was allocated with.
    mpThreadMemory->setStackArea(nullptr, 0);
    mpThreadMemory->deallocateChunk(mpStack, kStackSize, HK_MEMORY_CLASS_BASE);
    mpThreadMemory->removeReference();
    hkBaseSystem::quit();
}

void ZKHavokManager::releaseUnusedMemory()
{
    // The thread's cached blocks go back first, so that the pool can count them as free in the
    // steps below.
    mpThreadMemory->releaseCachedMemory();
    mpPool->optimize();
    mpPool->freeRuntimeBlocks();
    mpPool->garbageCollect();
    mpPool->releaseUnusedPagesToSystemMemory();
}

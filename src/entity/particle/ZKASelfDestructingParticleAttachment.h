#pragma once
#include "entity/particle/ZKAParticleAttachment.h"
#include "entity/particle/ZKParticleSystemStopper.h"

class IZKEntityAttachmentMgr;

// A particle attachment whose system dies when empty and that then removes itself, and asks for
// its entity to be removed too when destroy-parent is set. The system may also be held as one of
// the entity's stoppable systems.
class ZKASelfDestructingParticleAttachment : public ZKAParticleAttachment
{
public:
    ZKASelfDestructingParticleAttachment(ZKUResourceName const& systemName, ZKStringToken const& boneName,
                                         IZKEntity& entity, IZKUResourceManager const& resources,
                                         IZKEntityAttachmentMgr& attachments, ZKRParticleManager& particles,
                                         bool destroyParent, IZKUMessageHandler& bus, bool stoppable);

    // Removes itself once the manager has dropped the system, or at once when the system never
    // loaded; otherwise places the system. While switched off it waits.
    void update() override;
    // Switching off also takes the system from the entity's stoppable systems; a system made when
    // switching on dies when empty and is stoppable as the first was.
    void processMessage(ZKUMessage const& message) override;

private:
    // Makes the current system die when empty and, when stoppable, holds it among the entity's
    // stoppable systems.
    void adoptSystem();
    // Deletes this attachment: nothing may follow in the caller.
    void orphanSelf();

    IZKEntityAttachmentMgr& mAttachments;
    IZKUMessageHandler& mBus;
    IZKEntity& mEntity;
    bool mDestroyParent;
    bool mStoppable;
    bool mNeverLoaded = false;
    // The system's reference count once the manager has let it go: this attachment's, and the
    // entity's stoppable list's.
    int mExpectedRefCount = 1;
    ZKParticleSystemStopper mStopper;
};

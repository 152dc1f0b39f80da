#pragma once
#include "core/message/ZKUListener.h"

class IZKEntityAttachmentMgr;
class IZKSettingManager;

// On "ReleaseAttachments" for an entity of the current setting, lets go of everything attached
// to it: its attachments are destroyed and the entities that hung on it go back to physics,
// pushed by the message's "Impulse" (none when absent).
class ZKAttachmentReleaser : public ZKUListener
{
public:
    ZKAttachmentReleaser(IZKUMessageHandler& bus, IZKEntityAttachmentMgr& attachments,
                         IZKSettingManager& settings);

    void processMessage(ZKUMessage const& message) override;

private:
    IZKEntityAttachmentMgr& mAttachments;
    IZKSettingManager& mSettings;
};

#pragma once
#include "game/tools/IQXThrowResponse.h"

class IZKUMessageHandler;

// The "ReleaseAttachments" response: a thrown item lets go of what is attached to it. Releasing is
// not built yet; a throw does nothing for now.
class QXOnThrowAttachmentReleaser : public IQXThrowResponse
{
public:
    explicit QXOnThrowAttachmentReleaser(IZKUMessageHandler& handler) : mHandler(handler) {}

    void onThrow(IZKEntity& item, ZKUVector3 const& impulse) override;
    eQXThrowResponseType getType() const override { return kThrowResponseTypeReleaseAttachments; }
    IZKUMessageHandler& getMessageHandler() const { return mHandler; }

private:
    IZKUMessageHandler& mHandler;
};

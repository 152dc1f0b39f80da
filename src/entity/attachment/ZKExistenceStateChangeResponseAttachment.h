#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/string/ZKStringToken.h"
#include "entity/attachment/IZKAttachment.h"
#include "property/value/IZKPropertyVector.h"

class IZKEntity;
class IZKPropertyMap;
class IZKUMessageFactory;
class IZKUMessageHandler;

// Sends the description's "ActivateEvents" when its entity enters the world and its
// "DeactivateEvents" when it leaves. Each event is a map with a "MessageDescription" and
// "Targeted" (send to the entity's GUID).
class ZKExistenceStateChangeResponseAttachment : public IZKAttachment
{
public:
    ZKExistenceStateChangeResponseAttachment(IZKUMessageHandler& bus, IZKUMessageFactory& messages,
                                             ZKStringToken const& name, IZKPropertyMap const* description,
                                             IZKEntity const* entity);

    void update() override {}
    AttachmentSystemType getType() const override { return kExistenceStateChangeResponse; }
    ZKStringToken const& getAttachmentName() const override { return mName; }
    void handleEntityAddedToWorld() override;
    void handleEntityRemovedFromWorld() override;

private:
    // Elements that are not maps and descriptions that make no message are skipped.
    void send(IZKPropertyVector const* events) const;

    IZKUMessageHandler& mBus;
    IZKUMessageFactory& mMessages;
    IZKEntity const* mpEntity;
    ZKURefCountedPtr<IZKPropertyVector> mActivateEvents;
    ZKURefCountedPtr<IZKPropertyVector> mDeactivateEvents;
    ZKStringToken mName;
};

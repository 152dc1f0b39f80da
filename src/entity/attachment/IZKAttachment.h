#pragma once

class ZKStringToken;

// Something fixed to an entity that follows it and lives and dies with it: another entity on one
// of its bones, a particle system, a sound emitter, or messages sent as the entity enters or
// leaves the world.
class IZKAttachment
{
public:
    // What getType reports; not the "AttachmentType" the factories are registered under.
    using AttachmentSystemType = int;
    static constexpr AttachmentSystemType kEntity = 1;
    static constexpr AttachmentSystemType kSoundEmitter = 4;
    static constexpr AttachmentSystemType kParticle = 5;
    static constexpr AttachmentSystemType kExistenceStateChangeResponse = 6;

    virtual ~IZKAttachment() = default;
    // Once a frame for every registered attachment.
    virtual void update() = 0;
    virtual AttachmentSystemType getType() const = 0;
    virtual ZKStringToken const& getAttachmentName() const = 0;
    virtual void handleEntityAddedToWorld() {}
    virtual void handleEntityRemovedFromWorld() {}
};

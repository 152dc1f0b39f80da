#pragma once

class IZKAttachment;
class IZKBoneTransform;
class IZKEntity;
class IZKEntityAttachmentRegistry;
class IZKModelComponent;
class ZKEntityAttachment;
class ZKStringToken;
class ZKUTransform;

// Keeps the attachments of the setting's entities and updates them every frame. The game
// supplies it.
class IZKEntityAttachmentMgr
{
public:
    virtual ~IZKEntityAttachmentMgr() = default;
    // Updates the registry, then every registered attachment.
    virtual void update() = 0;
    // Adds the attachment to the entity's attachment component.
    virtual void parentAttachment(IZKAttachment* attachment, IZKEntity* entity) = 0;
    virtual IZKEntityAttachmentRegistry& getRegistry() = 0;
    // Hangs child on the parent's bone (or origin, for an empty name) at the offset; nothing is
    // attached when the parent lacks the bone.
    virtual void parentAttachment(IZKEntity* child, IZKEntity* parent, ZKStringToken const& bone,
                                  ZKUTransform const& offset) = 0;
    virtual ZKEntityAttachment* createEntityAttachment(IZKBoneTransform const* boneTransform,
                                                       IZKEntity const* parent,
                                                       IZKModelComponent const* model, IZKEntity* child,
                                                       ZKStringToken const& bone,
                                                       ZKUTransform const& offset) = 0;
    // Drops and destroys the entity's first attachment of that name.
    virtual void orphanAttachment(IZKEntity* entity, ZKStringToken const& name) = 0;
    virtual void orphanAttachment(IZKEntity const* entity, IZKAttachment* attachment, bool destroy) = 0;
    // Unregisters and destroys every attachment of the entity.
    virtual void orphanAllAttachments(IZKEntity* entity) = 0;
    virtual ZKEntityAttachment* findEntityAttachmentForChild(IZKEntity const& child) const = 0;
    // The sound-emitter attachment (type 4) placing a sound on the child, or null.
    virtual IZKAttachment* findSoundAttachmentForChild(IZKEntity const& child) const = 0;
    virtual void reset() = 0;
};

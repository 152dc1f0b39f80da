#pragma once
#include "core/string/ZKStringToken.h"
#include "game/animal/IQXAttachmentSetManager.h"
#include "property/keys/AttachmentType.h"

#include <utility>
#include <vector>

class IZKAttachment;
class IZKAttachmentFactory;
class IZKEntityAttachmentMgr;
class ZKEntityAttachment;
class ZKUTransform;

// Makes the attachments that the entities of one creation describe under
// "AttachmentDescriptionList": an entity attachment ("AttachmentType" 1) hangs a member of the group
// on its parent's bone through the entity attachment manager; every other kind is made by the
// factory registered for its type. One sound emitter is taken per entity.
class QXAttachmentSetManager : public IQXAttachmentSetManager
{
public:
    explicit QXAttachmentSetManager(IZKEntityAttachmentMgr& attachments) : mAttachments(attachments) {}
    // Deletes the factories and resets the entity attachment manager.
    ~QXAttachmentSetManager() override;
    QXAttachmentSetManager(QXAttachmentSetManager const&) = delete;
    QXAttachmentSetManager& operator=(QXAttachmentSetManager const&) = delete;

    // Takes ownership; a factory already registered for the type is deleted. A null factory
    // unregisters the type.
    void addAttachmentFactory(AttachmentType type, IZKAttachmentFactory* factory);

    void addEntityAttachments(IZKEntity& entity, AttachmentList& out) override;
    // False, appending nothing, for a null description.
    bool addAttachment(IZKEntity& entity, ZKURefCountedPtr<IZKPropertyMap> description, AttachmentList& out);
    void applyAttachments(IZKEntityGroup& group, AttachmentList const& list) override;

    // An entity attachment without a child is dropped.
    void parentAttachment(IZKEntity* parent, AttachmentData const& attachment, IZKEntity* child);
    // Binds the child to the parent's bone, its physics off ("PhysicsDisabled", and its objects out of
    // the world when asked); null when the attachment cannot be made or set up.
    ZKEntityAttachment* finalizeAttachment(IZKEntity* child, IZKEntity* parent, ZKStringToken const& bone,
                                           ZKUTransform const& transform, bool removeFromPhysics);
    // Null without a factory for the description's type.
    IZKAttachment* createNonEntityAttachment(IZKPropertyMap& description, IZKEntity* parent);

    unsigned long getNumFactories() const { return mFactories.size(); }

private:
    using Factories = std::vector<std::pair<AttachmentType, IZKAttachmentFactory*>>;

    Factories::iterator findFactory(AttachmentType type);
    IZKAttachmentFactory* getFactory(AttachmentType type);

    IZKEntityAttachmentMgr& mAttachments;
    // Ordered by type.
    Factories mFactories;
};

#pragma once
#include "property/value/ZKUMapImpl.h"
#include "render/model/ZKRModelAttachmentGroup.h"

class IZKErrorHandler;
class IZKPropertyMap;
class IZKUResourceManager;

// The attachment groups of a model, read from the "AttachmentGroups" of a property map: each
// group needs a "Name" ("Optional" is true and "RigidBoneName" empty unless given) and lists its
// meshes under "Attachments". Of two groups of one name the later stays. Groups are ordered by
// name token identity.
class ZKRModelAttachmentsInfo
{
public:
    static constexpr eAllocBucket kAllocBucket = ZKRModelAttachmentGroup::kAllocBucket;

    explicit ZKRModelAttachmentsInfo(IZKPropertyMap const& map);
    ZKRModelAttachmentsInfo(ZKRModelAttachmentsInfo const&) = delete;
    ZKRModelAttachmentsInfo& operator=(ZKRModelAttachmentsInfo const&) = delete;
    virtual ~ZKRModelAttachmentsInfo() = default;

    // The attachment information of an entity: the property map its "MeshAttachments" names,
    // loaded through the resource manager (so the name stays inside the content root). Null, with
    // a report, when the map cannot be loaded; null without one when the entity names none.
    // Owned by the caller.
    static ZKRModelAttachmentsInfo* loadForEntity(IZKPropertyMap const& entityData,
                                                  IZKUResourceManager const& resources,
                                                  IZKErrorHandler& errors);

    // Null for an unknown group.
    virtual ZKRModelAttachmentGroup const* getGroup(ZKStringToken const& name) const;
    // Appends every group's attachment names, groups in map order; out keeps what it held.
    virtual void getAllAttachments(ZKRModelAttachmentGroup::Names& out) const;

    unsigned long getNumGroups() const { return mGroups.size(); }

private:
    using Groups = ZKUMapImpl<ZKStringToken, ZKRModelAttachmentGroup*, kAllocBucket,
                              ZKUMapRemoval_Delete<ZKStringToken, ZKRModelAttachmentGroup*, kAllocBucket>>;

    void loadFromPropertyMap(IZKPropertyMap const& map);
    void loadAttachGroup(IZKPropertyMap const& map);
    static void populateGroup(ZKRModelAttachmentGroup& group, IZKPropertyMap const& map);
    // Takes ownership; replaces (and destroys) a group of the same name.
    void addGroup(ZKRModelAttachmentGroup* group);

    Groups mGroups;
};

#pragma once
#include "core/math/ZKURefCountedPtr.h"

#include <vector>

class IZKEntity;
class IZKEntityGroup;
class IZKPropertyMap;

// Joins the entities of one creation by their attachment descriptions (the animals subsystem's
// attachment set manager).
class IQXAttachmentSetManager
{
public:
    // One attachment an entity asks for: its description map and the entity that owns it.
    struct AttachmentData
    {
        ZKURefCountedPtr<IZKPropertyMap> description;
        IZKEntity* parent;
    };
    using AttachmentList = std::vector<AttachmentData>;

    virtual ~IQXAttachmentSetManager() = default;
    // Appends every map of the entity's "AttachmentDescriptionList" vectors (one sound emitter at
    // most).
    virtual void addEntityAttachments(IZKEntity& entity, AttachmentList& out) = 0;
    // Makes each collected attachment; an entity attachment takes the group's first entity named
    // by its "AttachmentName" that is not yet "Attached".
    virtual void applyAttachments(IZKEntityGroup& group, AttachmentList const& list) = 0;
};

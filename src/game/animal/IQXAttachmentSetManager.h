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
    // One attachment an entity asks for: the entity and its description map.
    struct Record
    {
        IZKEntity* entity;
        ZKURefCountedConstPtr<IZKPropertyMap> description;
    };
    using Records = std::vector<Record>;

    virtual ~IQXAttachmentSetManager() = default;
    // Appends a record for every map of the entity's "AttachmentDescriptionList" vectors.
    virtual void addEntityAttachments(IZKEntity& entity, Records& out) = 0;
    // For each record, parents the group's entity named by its "AttachmentName" that is not yet
    // "Attached".
    virtual void applyAttachments(IZKEntityGroup& group, Records const& records) = 0;
};

#pragma once
#include "core/math/ZKURefCountedPtr.h"

class IZKAttachment;
class IZKEntity;
class IZKPropertyMap;
class ZKStringToken;

// Makes one kind of attachment from a description map; the game keeps one per "AttachmentType".
class IZKAttachmentFactory
{
public:
    virtual ~IZKAttachmentFactory() = default;
    // A new attachment owned by the caller, or null.
    virtual IZKAttachment* create(ZKStringToken const& attachmentName, ZKStringToken const& boneName,
                                  ZKURefCountedPtr<IZKPropertyMap> description, IZKEntity const* entity) = 0;
};

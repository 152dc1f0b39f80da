#pragma once
#include "core/math/ZKURefCountedPtr.h"

class IZKPropertyMap;
class IZKRModel;

// Builds an animal instance's model with the attachments its instance data chooses (the animals
// subsystem's attachments preparer).
class IQXAttachmentsInstancePreparer
{
public:
    virtual ~IQXAttachmentsInstancePreparer() = default;
    // Null when the instance has no attachments to show.
    virtual ZKURefCountedPtr<IZKRModel> prepare(IZKPropertyMap const& instanceData) = 0;
};

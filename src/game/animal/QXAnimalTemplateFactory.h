#pragma once
#include "core/math/ZKPointerHandle.h"
#include "core/math/ZKURefCountedPtr.h"

class IZKPropertyMap;
class IZKThumbnailManager;
class IZKUGUIDGenerator;
class QXAnimalTemplate;

// Makes and ends the species templates: each gets a fresh GUID in its instance data, and the card's
// "DefaultImage" as the thumbnail of that GUID.
class QXAnimalTemplateFactory
{
public:
    // The thumbnail manager is late-bound: while it is empty, templates get no thumbnail.
    QXAnimalTemplateFactory(ZKPointerHandle<IZKThumbnailManager> const& thumbnails, IZKUGUIDGenerator& guids)
        : mThumbnails(thumbnails), mGUIDs(guids)
    {
    }

    // Null when no memory could be had.
    QXAnimalTemplate* create(ZKURefCountedConstPtr<IZKPropertyMap> card,
                             ZKURefCountedPtr<IZKPropertyMap> instanceData) const;
    // Drops the thumbnail of the template's GUID, then the template.
    void destroy(QXAnimalTemplate* animalTemplate) const;

private:
    ZKPointerHandle<IZKThumbnailManager> const& mThumbnails;
    IZKUGUIDGenerator& mGUIDs;
};

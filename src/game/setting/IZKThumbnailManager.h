#pragma once
#include "core/math/ZKURefCountedPtr.h"

class IZKPropertyMap;
class IZKRTexture;
class ZKStringToken;
class ZKUResourceName;

// The thumbnails of entity instances, by GUID, kept compressed for the save.
class IZKThumbnailManager
{
public:
    virtual ~IZKThumbnailManager() = default;
    // Null without a thumbnail.
    virtual ZKURefCountedPtr<IZKRTexture> getThumbnail(unsigned int guid) = 0;
    virtual bool hasThumbnail(unsigned int guid) const = 0;
    // False, with a report, when the picture does not fit its space even at the lowest quality.
    virtual bool setThumbnail(unsigned int guid, ZKURefCountedPtr<IZKRTexture> const& texture) = 0;
    virtual void removeThumbnail(unsigned int guid) = 0;
    // Thumbnails of entities of another "AnimalFamily" leave memory (they stay in the save).
    virtual void restrictThumbnailsToFamily(ZKStringToken const& family) = 0;
    // Thumbnails of every other instance's entities leave memory (they stay in the save).
    virtual void restrictThumbnailsToInstance(ZKStringToken const& id) = 0;
    virtual void removeAllThumbnails() = 0;
    // An entity instance's "Thumbnail" texture goes to the texture map under its "GUID".
    virtual void moveThumbnailToTextureMap(IZKPropertyMap& entity) = 0;
    // The raw resource's bytes become the thumbnail of the entity instance's "GUID"; nothing when
    // it does not load.
    virtual void loadThumbnailAndMoveToTextureMap(ZKUResourceName const& name, IZKPropertyMap const& entity) = 0;
    virtual void prepareThumbnails() = 0;
};

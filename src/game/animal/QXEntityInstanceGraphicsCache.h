#pragma once
#include "core/math/ZKURefCountedPtr.h"

class IZKRModel;
class QXEntityInstanceTexturesInfo;
class ZKRMorphDesc;

// The game-wide cache of per-instance graphics, keyed by instance GUID: each animal instance's own
// model with its morph description, and its generated textures. The animals subsystem builds it;
// until then only this interface exists, so that instance preparation can fill it.
class QXEntityInstanceGraphicsCache
{
public:
    virtual ~QXEntityInstanceGraphicsCache() = default;
    // Stores the model and its morph description (not owned, may be null) under the GUID, replacing
    // what the GUID had.
    virtual void saveModel(unsigned int guid, ZKURefCountedPtr<IZKRModel> model, ZKRMorphDesc* morphDesc) = 0;
    // The GUID's textures record; a new, empty one when there is none and create is set, else null.
    virtual QXEntityInstanceTexturesInfo* getTexture(unsigned int guid, bool create) = 0;
};

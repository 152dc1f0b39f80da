#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "resource/IZKGameDataLoader.h"

class IZKRTexture;

// Textures made at run time that are kept from one run of the game to the next, by id.
class IZKASavableTextureMap : public IZKGameDataLoader
{
public:
    // Destroys every texture; the map then holds less than was loaded.
    virtual void clear() = 0;
    // Whether the textures differ from those last saved.
    virtual bool isDirty() = 0;
    // Whether textures that were loaded have been removed since.
    virtual bool isSubset() = 0;
    virtual void set(unsigned int id, ZKURefCountedPtr<IZKRTexture>& texture) = 0;
    // Destroys the id's texture, now or when a load brings it.
    virtual void destroy(unsigned int id) = 0;
    // Lets go of live textures and forgets pending renames and destroyed ids.
    virtual void prepare() = 0;
};

#include "game/gui/QXGUIPhotoUtilities.h"

#include "core/string/ZKString.h"
#include "resource/IZKPhoto.h"

// The id is written unsigned: the loader reads a negative id as 0, so an id past the signed range
// would name another photo.
void QXGUIPhotoUtilities::createGUIReferenceForPhoto(IZKPhoto const& photo, bool thumbnail, ZKString& out)
{
    out.printf("img://photo/%u/%i", photo.getId(), thumbnail ? 1 : 0);
}

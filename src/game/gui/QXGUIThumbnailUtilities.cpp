/*
 * Builds the image reference of an animal's thumbnail, checking that one exists before anything is
 * written to the output string.
 */
#include "game/gui/QXGUIThumbnailUtilities.h"

#include "core/string/ZKString.h"
#include "game/setting/IZKInstanceDataManager.h"

bool QXGUIThumbnailUtilities::createGUIReferenceForAnimalThumbnail(IZKInstanceDataManager const& instances,
                                                                   unsigned int guid, ZKString& out)
{
    if (!instances.hasThumbnail(guid))
    {
        return false;
    }
    out.printf("img://thumbnail/%u", guid);
    return true;
}

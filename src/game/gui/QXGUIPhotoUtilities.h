#pragma once

class IZKPhoto;
class ZKString;

// The image reference under which the photo loader serves a photo or its thumbnail.
class QXGUIPhotoUtilities
{
public:
    // "img://photo/<id>/1" for the thumbnail, "img://photo/<id>/0" for the whole photo.
    static void createGUIReferenceForPhoto(IZKPhoto const& photo, bool thumbnail, ZKString& out);
};

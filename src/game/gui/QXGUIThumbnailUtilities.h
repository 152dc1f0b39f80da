#pragma once

class IZKInstanceDataManager;
class ZKString;

// The image reference under which the thumbnail loader serves an animal's thumbnail.
class QXGUIThumbnailUtilities
{
public:
    // "img://thumbnail/<GUID>"; false, and out as it was, when the animal has no thumbnail.
    static bool createGUIReferenceForAnimalThumbnail(IZKInstanceDataManager const& instances, unsigned int guid,
                                                     ZKString& out);
};

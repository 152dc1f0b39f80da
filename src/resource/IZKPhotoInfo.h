#pragma once
#include "resource/IZKGameDataSaver.h"

class ZKUnicodeString;

// What the player says about a photo: its label and whether it is a favourite.
class IZKPhotoInfo : public IZKGameDataSaver
{
public:
    virtual ZKUnicodeString const& getLabel() const = 0;
    virtual bool isFavorite() const = 0;
    virtual void setLabel(ZKUnicodeString const& label) = 0;
    virtual void setFavorite(bool favorite) = 0;
    virtual void markAsSaved() = 0;
};

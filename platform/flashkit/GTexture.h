#pragma once
#include "flashkit/GImage.h"
#include "flashkit/GRefCountBase.h"

#include <vector>

class GRenderer;

// A texture of the host's renderer. The kit keeps its handlers on it: they hear when the data
// changes, is lost or the renderer goes, and are asked to make the data again when it is invalid.
class GTexture : public GRefCountBase
{
public:
    enum ChangeType
    {
        Change_DataChanged = 0,
        Change_DataLost = 1,
        Change_RendererReleased = 2
    };
    class ChangeHandler
    {
    public:
        virtual ~ChangeHandler() = default;
        virtual void OnChange(GRenderer*, ChangeType) {}
        // True when the handler made the texture's data again.
        virtual bool Recreate(GRenderer*) { return false; }
    };
    // One rectangle of an update: destination x, y and the source rectangle.
    struct UpdateRect
    {
        int DestX = 0;
        int DestY = 0;
        int Left = 0;
        int Top = 0;
        int Right = 0;
        int Bottom = 0;
    };

    // The size the kit is told.
    virtual int GetWidth() const = 0;
    virtual int GetHeight() const = 0;
    // A texture of the image's pixels; a width or height of 0 reports the image's own.
    virtual bool InitTexture(GImage* image, int width = 0, int height = 0) = 0;
    // The kit's defaults below make nothing; a host overrides what it supports.
    // A texture from a file the host finds by name.
    virtual bool InitTextureFromFile(char const*, int, int) { return false; }
    // An empty texture to be filled by Update.
    virtual bool InitTexture(int, int, GImage::ImageFormat, int, int, int) { return false; }
    // Copies count rectangles of a one-byte image into a level.
    virtual bool Update(int, int, UpdateRect const*, GImage const*) { return false; }
    virtual GRenderer* GetRenderer() const { return nullptr; }
    virtual bool IsDataValid() const { return true; }

    void AddChangeHandler(ChangeHandler* handler);
    void RemoveChangeHandler(ChangeHandler* handler);
    // Tells every handler; a handler may remove itself while it is told.
    void NotifyChange(ChangeType type);
    // Asks the handlers to make the data again: true when one did and the data is valid.
    bool Recreate();

private:
    std::vector<ChangeHandler*> mHandlers;
};

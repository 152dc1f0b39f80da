#pragma once

class IZKPhoto;

// Writes photos outside the game, where the console offers a place for them.
class IZKPhotoExporter
{
public:
    virtual ~IZKPhotoExporter() = default;
    virtual bool isValid() const = 0;
    // False when the photo was not written.
    virtual bool exportPhoto(IZKPhoto& photo) = 0;
    virtual void showExportFolder() = 0;
};

#pragma once
#include "resource/IZKPhotoExporter.h"

// The console has no place for photos outside the game: nothing is exported.
class QXNullPhotoExporter final : public IZKPhotoExporter
{
public:
    bool isValid() const override { return false; }
    bool exportPhoto(IZKPhoto&) override { return false; }
    void showExportFolder() override {}
};

/*
 * Implements the animal exporter interface by doing nothing: queries and attempts answer false,
 * whatever the arguments.
 */
#pragma once
#include "game/photo/IQXAnimalExporter.h"

// The console keeps no animals outside the game: nothing is exported or imported.
class QXNullAnimalExporter final : public IQXAnimalExporter
{
public:
    bool isValid() const override { return false; }
    bool hasExistingFile(ZKURefCountedPtr<IZKPropertyMap>) override { return false; }
    bool exportAnimal(ZKURefCountedPtr<IZKPropertyMap>, ZKURefCountedPtr<ZKRTexture>) override
    {
        return false;
    }
    // Leaves the caller's list as it was, so destroyImportOptions has no options of this class to
    // free.
    void loadImportOptions(ZKStringToken const&, std::vector<IQXAnimalImportOption*>&) override {}
    void destroyImportOptions(std::vector<IQXAnimalImportOption*>&) override {}
    void showExportFolder() override {}
    bool import(ZKUnicodeString const&, ZKStringToken const&) override { return false; }
};

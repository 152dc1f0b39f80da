#pragma once
#include "core/math/ZKURefCountedPtr.h"

#include <vector>

class IQXAnimalImportOption;
class IZKPropertyMap;
class ZKRTexture;
class ZKStringToken;
class ZKUnicodeString;

// Writes an animal out of the game and reads animals back in, where the platform has a place for them.
class IQXAnimalExporter
{
public:
    virtual ~IQXAnimalExporter() = default;
    // False when the platform can neither export nor import: the screens offer neither.
    virtual bool isValid() const = 0;
    virtual bool hasExistingFile(ZKURefCountedPtr<IZKPropertyMap> animal) = 0;
    virtual bool exportAnimal(ZKURefCountedPtr<IZKPropertyMap> animal,
                              ZKURefCountedPtr<ZKRTexture> picture) = 0;
    // Appends the animals of the family that can be imported; the caller gives them back to
    // destroyImportOptions.
    virtual void loadImportOptions(ZKStringToken const& family,
                                   std::vector<IQXAnimalImportOption*>& options) = 0;
    virtual void destroyImportOptions(std::vector<IQXAnimalImportOption*>& options) = 0;
    virtual void showExportFolder() = 0;
    virtual bool import(ZKUnicodeString const& file, ZKStringToken const& family) = 0;
};

#pragma once

class ZKUnicodeString;

// One animal the exporter offers for import: what the list shows of it, and the import itself.
class IQXAnimalImportOption
{
public:
    virtual ~IQXAnimalImportOption() = default;
    virtual ZKUnicodeString const& getDisplayName() const = 0;
    // The animal whose thumbnail stands for the option.
    virtual unsigned int getThumbnailGUID() const = 0;
    // Brings the animal into the gallery repository; its new GUID, 0 when nothing was imported.
    virtual unsigned int importAnimal() = 0;
};

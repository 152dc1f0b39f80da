#pragma once

class IQXAnimalExporter;
class IZKAResourceSystem;
class IZKInstanceDataManager;
class IZKTextureDecompressor;
class IZKUGUIDGenerator;
class IZKUITextLocalizer;
class QXAnimalGameData;

// Makes the console's animal exporter.
class QXAnimalExporterFactory
{
public:
    // A new exporter, owned by the caller; null when no memory can be had.
    IQXAnimalExporter* createExporter(IZKAResourceSystem& resources, IZKInstanceDataManager& instances,
                                      IZKTextureDecompressor& textures, QXAnimalGameData& animals,
                                      IZKUITextLocalizer const& texts, IZKUGUIDGenerator& animalGUIDs,
                                      IZKUGUIDGenerator& entityGUIDs) const;
};

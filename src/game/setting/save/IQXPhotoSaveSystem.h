#pragma once

class IZKGameDataLoaderRegistry;
class IZKGameDataSaverCollection;
class IZKPropertyMapSerializable;

// What the photographs file asks of the photos: their blocks, their loaders and whether they
// changed since they were last read or written.
class IQXPhotoSaveSystem
{
public:
    virtual ~IQXPhotoSaveSystem() = default;
    // Saved in the zoo data file: how many photos the gallery holds.
    virtual IZKPropertyMapSerializable& getSerializable() = 0;
    virtual IZKGameDataSaverCollection& getSaverCollection() = 0;
    virtual void registerPhotoLoaders(IZKGameDataLoaderRegistry& registry) = 0;
    virtual bool isDirty() const = 0;
    // Photos were taken since the file was last read: the file's photos must join them first.
    virtual bool requiresLoad() const = 0;
    // Drops every photo held in memory.
    virtual void clear() = 0;
    virtual void prepareForSave() = 0;
    virtual unsigned int getVersion() const = 0;
};

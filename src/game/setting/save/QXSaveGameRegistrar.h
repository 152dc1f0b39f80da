#pragma once

class IZKPropertyMapSerializable;
class QXSaveGameFactory;

// The objects of the zoo data file, in the order of their blocks.
struct QXSaveGameObjects
{
    IZKPropertyMapSerializable& zooData;
    IZKPropertyMapSerializable& guids;
    IZKPropertyMapSerializable& instanceData;
    IZKPropertyMapSerializable& economy;
    IZKPropertyMapSerializable& tasks;
    // Null while the photo system is not built: its block is then not written.
    IZKPropertyMapSerializable* galleryPhotoSlots;
    // Null while the play time is not built.
    IZKPropertyMapSerializable* playTime;
    IZKPropertyMapSerializable& tutorialShown;
};

// Registers the zoo data file's objects: blocks 7, 15, 2, 6, 5, 14, 16, 18 in that order.
class QXSaveGameRegistrar
{
public:
    QXSaveGameRegistrar(QXSaveGameFactory& factory, QXSaveGameObjects const& objects);
};

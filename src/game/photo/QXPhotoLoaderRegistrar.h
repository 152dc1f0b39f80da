#pragma once

class IZKGameDataLoaderRegistry;
class IZKNewPhotoHandler;
class IZKPhotoBuilder;
class ZKCompressedImageFactory;

// Gives a registry the loaders of the photographs file: the compound block, then the photo, its
// picture and its information.
class QXPhotoLoaderRegistrar
{
public:
    QXPhotoLoaderRegistrar(IZKGameDataLoaderRegistry& registry, IZKPhotoBuilder& builder,
                           ZKCompressedImageFactory& images, IZKNewPhotoHandler& handler);
};

/*
 * Hands the objects of the zoo data file to the factory during construction, each under its own
 * block type, and keeps nothing itself; the order of the calls matters, as it is the order of the
 * blocks.
 */
#include "game/setting/save/QXSaveGameRegistrar.h"

#include "game/setting/save/QXSaveGameFactory.h"

QXSaveGameRegistrar::QXSaveGameRegistrar(QXSaveGameFactory& factory, QXSaveGameObjects const& objects)
{
    factory.addSerializable(kSaveBlockZooData, objects.zooData);
    factory.addSerializable(kSaveBlockGUIDGenerator, objects.guids);
    factory.addSerializable(kSaveBlockSettingManager, objects.instanceData);
    factory.addSerializable(kSaveBlockEconomy, objects.economy);
    factory.addSerializable(kSaveBlockTaskSystem, objects.tasks);
    // A null object drops only its own block; the ones after it keep their order.
    if (objects.galleryPhotoSlots != nullptr)
    {
        factory.addSerializable(kSaveBlockPhotoSystem, *objects.galleryPhotoSlots);
    }
    if (objects.playTime != nullptr)
    {
        factory.addSerializable(kSaveBlockPlayTime, *objects.playTime);
    }
    factory.addSerializable(kSaveBlockTutorials, objects.tutorialShown);
}

#pragma once

// The type of a save block: 32-bit in memory, a signed 16-bit value on disk. Each block type has
// its own version numbers. Types 3 and 10 are not used.
enum ZKSaveBlockIDType : int
{
    kSaveBlockNull = 0,
    kSaveBlockCompound = 1,
    kSaveBlockSettingManager = 2,
    kSaveBlockFileVersion = 4,
    kSaveBlockTaskSystem = 5,
    kSaveBlockEconomy = 6,
    kSaveBlockZooData = 7,
    kSaveBlockSaveGameIndex = 8,
    kSaveBlockSavableTextureMap = 9,
    kSaveBlockPhoto = 11,
    kSaveBlockPhotoImage = 12,
    kSaveBlockPhotoInfo = 13,
    kSaveBlockPhotoSystem = 14,
    kSaveBlockGUIDGenerator = 15,
    kSaveBlockPlayTime = 16,
    kSaveBlockUserSettings = 17,
    kSaveBlockTutorials = 18,
};

/*
 * Runs file queries and deletions on the console's flash storage, converting each path first and
 * turning NAND results into the engine's error codes.
 */
#include "core/file/ZKFileUtilitiesWiiHardDrive.h"

#include "core/file/FALPath.h"
#include "core/file/WiiHardDriveErrorUtils.h"

#include "console/NAND.h"

eFileError ZKFileUtilitiesWiiHardDrive::doesFileExist(char16_t const* path, bool& exists) const
{
    exists = false;
    FALPath storagePath;
    if (!storagePath.set(path))
    {
        return kFileErrorInvalidUse;
    }
    NANDStatus status{};
    eFileError const result =
        WiiHardDriveErrorUtils::toFileError(NANDGetStatus(storagePath.c_str(), &status));
    exists = result == kFileErrorSuccess;
    // Not finding the file is a valid answer to the question, so it becomes success with exists
    // still false.
    return result == kFileErrorFileNotFound ? kFileErrorSuccess : result;
}

eFileError ZKFileUtilitiesWiiHardDrive::deleteFile(char16_t const* path)
{
    FALPath storagePath;
    if (!storagePath.set(path))
    {
        return kFileErrorInvalidUse;
    }
    return WiiHardDriveErrorUtils::toFileError(NANDDelete(storagePath.c_str()));
}

eFileError ZKFileUtilitiesWiiHardDrive::checkSpace(unsigned int bytes, unsigned int files, bool& enough) const
{
    enough = false;
    // Rounds up without adding to bytes first, which could overflow: 16384 bytes need 1 block and
    // 16385 need 2.
    u32 const blocks = bytes / kBlockSize + (bytes % kBlockSize != 0 ? 1 : 0);
    u32 answer = 0;
    eFileError result = kFileErrorSuccess;
    if (!WiiHardDriveErrorUtils::handleError(NANDCheck(blocks, files, &answer), result))
    {
        return result;
    }
    if (answer == 0)
    {
        enough = true;
        return kFileErrorSuccess;
    }
    // Space is tested before entries, so an answer with bits from both masks, such as 3, reports
    // out of space.
    if ((answer & 0x5) != 0)
    {
        return kFileErrorOutOfSpace;
    }
    return (answer & 0xA) != 0 ? kFileErrorOutOfEntries : kFileErrorSuccess;
}

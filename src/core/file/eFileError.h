#pragma once

// The result of every platform file operation.
enum eFileError : int
{
    // Also the answer of operations a device does not offer.
    kFileErrorUndetermined = 0,
    kFileErrorSuccess = 1,
    // Read by the directory drive to create missing folders; no console device gives it.
    kFileErrorPathNotFound = 2,
    kFileErrorFileNotFound = 3,
    kFileErrorOutOfSpace = 4,
    kFileErrorOutOfEntries = 5,
    // Writing to the disc, unsupported open flags, reading a handle opened for writing.
    kFileErrorAccessDenied = 6,
    kFileErrorBusy = 7,
    // Bad seek origin or position, deleting or renaming on the disc, a path too long, too many
    // open files.
    kFileErrorInvalidUse = 8,
    kFileErrorCorrupt = 9,
    kFileErrorFatal = 10,
};

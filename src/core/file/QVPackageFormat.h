#pragma once

// The byte layout of a package file: a header, the resource-type directory, the file directory and
// the data area, back to back. Numbers are big-endian; offsets are within each record.
struct QVPackageFormat
{
    static constexpr unsigned int kHeaderSize = 16;
    static constexpr unsigned int kHeaderVersion = 0;
    static constexpr unsigned int kHeaderFlags = 2;
    static constexpr unsigned int kHeaderDataSize = 4;
    static constexpr unsigned int kHeaderTypeCount = 8;
    static constexpr unsigned int kHeaderFileCount = 12;

    static constexpr unsigned int kTypeEntrySize = 40;
    static constexpr unsigned int kTypeId = 0;
    static constexpr unsigned int kTypeName = 4;
    // Bytes of the name field, its terminating zero included.
    static constexpr unsigned int kTypeNameSize = 36;

    static constexpr unsigned int kFileEntrySize = 288;
    static constexpr unsigned int kFileNumber = 0;
    static constexpr unsigned int kFilePath = 4;
    // Bytes of the path field, its terminating zero included.
    static constexpr unsigned int kFilePathSize = 256;
    static constexpr unsigned int kFileDataOffset = 260;
    static constexpr unsigned int kFileStoredSize = 264;
    static constexpr unsigned int kFileUnpackedSize = 268;
    static constexpr unsigned int kFileReserved1 = 272;
    static constexpr unsigned int kFileReserved2 = 276;
    static constexpr unsigned int kFileCompression = 280;
    static constexpr unsigned int kFileSecondType = 284;
    static constexpr unsigned int kFileFirstType = 286;

    // The compression value of a zlib stream; any other value means stored plain.
    static constexpr unsigned int kCompressionZlib = 1;
    static constexpr unsigned int kCompressionNone = 0;
};

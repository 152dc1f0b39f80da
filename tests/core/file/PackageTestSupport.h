#pragma once
// A fixture for the package tests: packages written with the package writer and served by an
// in-memory file layer, a file system to mount them on, and helpers to damage a package's bytes.
#include "core/file/IZKUSynchronousFile.h"
#include "core/file/InMemoryFileLayer.h"
#include "core/file/QVPackageFormat.h"
#include "core/file/ZKAFileSystem.h"
#include "core/file/ZKAMemoryMappedDPackDrive.h"
#include "core/file/ZKUBigEndian.h"
#include "core/file/ZKUSynchronousFileFactory.h"
#include "core/platform/SALWii.h"
#include "core/string/ZKUnicodeString.h"

#include "QVPackageFileWriter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class PackageTest : public ::testing::Test
{
protected:
    using Bytes = InMemoryFileLayer::Bytes;
    using F = QVPackageFormat;

    void SetUp() override { SAL::setInstance(&mSal); }
    void TearDown() override
    {
        for (auto const& drive : mDrives)
        {
            mFileSystem.dismountDrive(drive.get());
        }
        mDrives.clear();
        SAL::setInstance(nullptr);
    }

    static Bytes bytesOf(std::string const& text) { return Bytes(text.begin(), text.end()); }

    // Text that compresses well but not to nothing: words from a small vocabulary.
    static Bytes compressible(std::size_t size)
    {
        static char const* const kWords[] = {"panda ",  "zebra ", "<Property name=\"",
                                             "\" />\n", "hay ",   "42 "};
        std::string text;
        unsigned int seed = 7;
        while (text.size() < size)
        {
            seed = seed * 1103515245u + 12345u;
            text += kWords[(seed >> 16) % 6];
        }
        text.resize(size);
        return bytesOf(text);
    }

    // Offset of file entry i in a package.
    static std::size_t fileEntry(Bytes const& package, unsigned int i)
    {
        return F::kHeaderSize + ZKUBigEndian::read32(&package[F::kHeaderTypeCount]) * F::kTypeEntrySize +
               i * F::kFileEntrySize;
    }
    static void set32(Bytes& package, std::size_t offset, unsigned int value)
    {
        ZKUBigEndian::write32(&package[offset], value);
    }

    ZKAMemoryMappedDPackDrive* makeDrive(Bytes const& package, bool lowestPriority = false,
                                         std::u16string const& path = u"Wii/Test.pkg")
    {
        mLayer.files[path] = package;
        mDrives.push_back(std::make_unique<ZKAMemoryMappedDPackDrive>(
            &mLayer, mFactory, ZKUnicodeString(path.c_str()), lowestPriority));
        return mDrives.back().get();
    }
    // A drive over the package, mounted.
    ZKAMemoryMappedDPackDrive* mount(Bytes const& package, bool lowestPriority = false,
                                     std::u16string const& path = u"Wii/Test.pkg")
    {
        ZKAMemoryMappedDPackDrive* drive = makeDrive(package, lowestPriority, path);
        EXPECT_EQ(drive->mountDrive(mFileSystem), ZKAMemoryMappedDPackDrive::kStateMounted);
        return drive;
    }

    // The bytes of a file the drive opens; nullopt-like "<null>" for the null file.
    std::string open(IZKUFileSystemDrive& drive, char16_t const* name,
                     ZKUFileMode::eAccessMode access = ZKUFileMode::kAccessRead)
    {
        return contents(
            drive.openFile(ZKUnicodeString(name), access, ZKUFileMode::kOpenBinary, kAllocBucketGeneral));
    }
    std::string openThroughFileSystem(char16_t const* name)
    {
        return contents(mFileSystem.openFile(ZKUnicodeString(name), ZKUFileMode::kAccessRead,
                                             ZKUFileMode::kOpenBinary, kAllocBucketGeneral));
    }
    std::string contents(IZKUSynchronousFile* file)
    {
        std::string bytes = "<null>";
        if (file->isValid())
        {
            bytes.assign(file->size(), '\0');
            EXPECT_EQ(file->read(bytes.data(), file->size()), file->size());
        }
        mFileSystem.closeFile(file);
        return bytes;
    }

    SALWii mSal;
    InMemoryFileLayer mLayer;
    ZKUSynchronousFileFactory mFactory;
    ZKAFileSystem mFileSystem{mFactory};
    std::vector<std::unique_ptr<ZKAMemoryMappedDPackDrive>> mDrives;
};

// Reads the bytes as a package: directories, every member extracted by path, then the package
// drive mounted, its members opened through the file system and loaded as resources.
#include "core/file/IZKUSynchronousFile.h"
#include "core/file/InMemoryFileLayer.h"
#include "core/file/QVPackageFileReader.h"
#include "core/file/ZKAFileSystem.h"
#include "core/file/ZKAMemoryMappedDPackDrive.h"
#include "core/file/ZKUSynchronousFileFactory.h"
#include "core/platform/SALWii.h"
#include "core/string/ZKUnicodeString.h"
#include "support/NullResourceManager.h"

#include <cstdint>
#include <vector>

namespace
{
// Members larger than this are looked up but not extracted, to keep each run short.
constexpr unsigned int kLargestExtracted = 1 << 20;

// Fills names with the members' paths, which the caller later looks up on the mounted drive. A
// package that doesn't load leaves the list empty, and the drive is then still tried, without the
// lookups. The reader is gone by the time this returns.
void extractEveryMember(InMemoryFileLayer& layer, std::vector<ZKUnicodeString>& names)
{
    QVPackageFileReader reader(&layer);
    // The tests run from left to right, so the directories are read only once the package itself
    // has loaded.
    if (!reader.LoadFromFAL(u"fuzz.pkg") || reader.IsLoaded() != 1 || !reader.LoadDirectories())
    {
        return;
    }
    ZKStaticString<256> name;
    std::vector<unsigned char> buffer;
    for (reader.SetupFileLoading(); reader.GetCurrentFileName(name); reader.MoveToNextFile())
    {
        // The name is kept before its size is checked, so members that are not extracted are still
        // opened through the drive. The wide copy is needed by the file calls, while the size
        // lookup takes the narrow one.
        names.emplace_back();
        names.back().convert(name.c_str());
        unsigned int const size = reader.GetDecompressedFileSize(name.c_str());
        // Checked before the buffer grows, since the size comes from the package: 1048576 bytes
        // are still extracted, 1048577 are not.
        if (size != 0 && size <= kLargestExtracted)
        {
            buffer.resize(size);
            reader.GetFileFromFAL(names.back().c_str(), ZKUFileMode::kAccessRead, ZKUFileMode::kOpenBinary,
                                  buffer.data(), size);
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    static SALWii sSal;
    SAL::setInstance(&sSal);
    InMemoryFileLayer layer;
    layer.files[u"fuzz.pkg"].assign(data, data + size);

    std::vector<ZKUnicodeString> names;
    extractEveryMember(layer, names);

    ZKUSynchronousFileFactory factory;
    ZKAFileSystem fileSystem(factory);
    // Declared after the layer, factory and file system it works with, so it's destroyed before
    // them.
    ZKAMemoryMappedDPackDrive drive(&layer, factory, ZKUnicodeString(u"fuzz.pkg"), false);
    if (drive.mountDrive(fileSystem) == ZKAMemoryMappedDPackDrive::kStateMounted)
    {
        for (ZKUnicodeString const& name : names)
        {
            // A listed name need not be found on the drive, so only names that exist are opened,
            // and each file is closed before the next.
            if (fileSystem.fileExists(name))
            {
                IZKUSynchronousFile* file = fileSystem.openFile(
                    name, ZKUFileMode::kAccessRead, ZKUFileMode::kOpenBinary, kAllocBucketGeneral);
                fileSystem.closeFile(file);
            }
        }
        NullResourceManager manager;
        ZKAMemoryMappedDPackDrive::ResourceMap resources;
        drive.setupResourceLoading();
        // Each call loads a further batch into the map, and the loop ends when the drive reports
        // that none is left.
        while (drive.loadNextResources(manager, nullptr, resources))
        {
        }
        // The file system outlives the drive, so it has to let go of it before the drive is
        // destroyed.
        fileSystem.dismountDrive(&drive);
    }
    SAL::setInstance(nullptr);
    return 0;
}

/*
 * Resolves engine names to paths under one root folder and opens them through the platform's file
 * layer. fileExists and openFile both build the path with makeFullPath, which refuses names that
 * would leave the root, before they ask the platform anything. An open then reports a path the
 * accepter refuses, turns access and mode into platform flags, and, when creating in a missing
 * folder, makes the folders and tries once more. Failures end in a file built from a null handle.
 */
#include "core/file/ZKADirectoryDrive.h"

#include "core/file/IFALFileHandleSynchronous.h"
#include "core/file/IZKFileAbstractionLayer.h"
#include "core/file/IZKFileUtilities.h"
#include "core/file/IZKFilenameAccepter.h"
#include "core/file/IZKUSynchronousFileFactory.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUMessage.h"

#include <algorithm>
#include <string_view>

namespace
{
bool isSeparator(char16_t c)
{
    return c == u'/' || c == u'\\';
}

// Names come from data files and saves: none may climb out of the root or name another device.
bool staysUnderRoot(std::u16string_view name)
{
    // The empty test must come first: front() on an empty view is undefined. An empty name passes
    // every check and resolves to the root itself.
    if (!name.empty() && isSeparator(name.front()))
    {
        return false;
    }
    if (name.find(u':') != std::u16string_view::npos)
    {
        return false;
    }
    std::size_t start = 0;
    while (start <= name.size())
    {
        // Whole parts are compared, so "a..b" passes while "a/.." fails on its second part.
        // Without a further separator, end becomes the name's size and the next start lies past
        // it, which ends the loop.
        std::size_t const end = std::min(name.find_first_of(u"/\\", start), name.size());
        if (name.substr(start, end - start) == u"..")
        {
            return false;
        }
        start = end + 1;
    }
    return true;
}
} // namespace

ZKADirectoryDrive::ZKADirectoryDrive(IZKFileAbstractionLayer* layer, IZKFileUtilities* utilities,
                                     IZKUSynchronousFileFactory& factory, ZKUnicodeString const& root,
                                     IZKFilenameAccepter& accepter, IZKUMessageHandler& messageHandler)
    : mpLayer(layer), mpUtilities(utilities), mFactory(factory), mRoot(root), mAccepter(accepter),
      mMessageHandler(messageHandler)
{
    // Separators are converted before the last character is tested, so a root given as "save\"
    // becomes "save/" and gets no second slash. An empty root becomes "/".
    mRoot.replaceAll(u'\\', u'/');
    if (mRoot.empty() || mRoot.c_str()[mRoot.length() - 1] != u'/')
    {
        mRoot.append(u'/');
    }
}

int ZKADirectoryDrive::translateFlags(ZKUFileMode::eAccessMode access, ZKUFileMode::eOpenMode openMode)
{
    int flags = 0;
    // Each access value selects one fixed set of bits, and the open mode adds its own: access 4
    // with binary gives 0x22 | 0x10 = 0x32. A value outside 1 to 4 adds no access bits.
    switch (static_cast<int>(access))
    {
    case 1:
        flags = 0x41;
        break;
    case 2:
        flags = 0x02;
        break;
    case 3:
        flags = 0x04;
        break;
    case 4:
        flags = 0x22;
        break;
    default:
        break;
    }
    if (openMode == ZKUFileMode::kOpenBinary)
    {
        flags |= 0x10;
    }
    else if (openMode == ZKUFileMode::kOpenText)
    {
        flags |= 0x08;
    }
    return flags;
}

bool ZKADirectoryDrive::makeFullPath(ZKUnicodeString const& name, char16_t (&path)[kPathCapacity]) const
{
    std::u16string_view const tail(name.c_str(), name.length());
    // Using >= keeps one place for the terminator: with the 5-character root "data/", a name of
    // 250 characters fits and one of 251 is refused.
    if (!staysUnderRoot(tail) || mRoot.length() + tail.size() >= kPathCapacity)
    {
        return false;
    }
    std::copy_n(mRoot.c_str(), mRoot.length(), path);
    std::ranges::copy(tail, path + mRoot.length());
    path[mRoot.length() + tail.size()] = u'\0';
    return true;
}

bool ZKADirectoryDrive::fileExists(ZKUnicodeString const& name)
{
    char16_t path[kPathCapacity];
    bool exists = false;
    // A platform error counts as a missing file, just as a refused name does.
    return mpUtilities != nullptr && makeFullPath(name, path) &&
           mpUtilities->doesFileExist(path, exists) == kFileErrorSuccess && exists;
}

bool ZKADirectoryDrive::fileExistsWithPermutations(ZKUnicodeString& name,
                                                   IZKUFileSystem::IFilenamePermutations& permutations,
                                                   IZKUFileSystem::eDriveFilter filter)
{
    if (filter == IZKUFileSystem::kDriveFilterPackages)
    {
        return false;
    }
    return findFirstExistingPermutation(name, permutations);
}

void ZKADirectoryDrive::validateFilename(char16_t const* path)
{
    // The path must come from makeFullPath, whose length limit is what makes this buffer large
    // enough. Conversion is needed because the name part may still hold backslashes.
    char16_t slashed[kPathCapacity];
    std::u16string_view const text(path);
    std::ranges::replace_copy(text, slashed, u'\\', u'/');
    slashed[text.size()] = u'\0';
    if (!mAccepter.filenameAccepted(slashed))
    {
        mMessageHandler.dispatchMessage(ZKUMessage(ZKAMsg::UncachedFileLoadedFromDisk));
    }
}

IZKUSynchronousFile* ZKADirectoryDrive::openFile(ZKUnicodeString const& name, ZKUFileMode::eAccessMode access,
                                                 ZKUFileMode::eOpenMode openMode, eAllocBucket)
{
    char16_t path[kPathCapacity];
    if (mpLayer == nullptr || !makeFullPath(name, path))
    {
        return mFactory.createZKUSynchronousFile(nullptr);
    }
    validateFilename(path);
    int const flags = translateFlags(access, openMode);
    IFALFileHandleSynchronous* handle = nullptr;
    eFileError const result = mpLayer->openSynchronousFile(path, flags, handle);
    if (result != kFileErrorSuccess)
    {
        // The handle is deleted and cleared after a failed open, so the retry starts from null and
        // the factory never gets a handle from a failed open.
        delete handle;
        handle = nullptr;
        if (result == kFileErrorPathNotFound && (access & ZKUFileMode::kAccessCreate) != 0)
        {
            createDirectoryAndFile(path, flags, handle);
        }
    }
    return mFactory.createZKUSynchronousFile(handle);
}

// Creates the folder that holds path, not path itself. For "data/a/b.bin" it tries "data/a"; if
// that reports a missing path, it calls itself with "data/a" to make "data", then tries "data/a"
// again. The recursion ends because each parent is shorter than its path. The inner result is
// ignored, since the second attempt decides.
bool ZKADirectoryDrive::createDirectoryRecursively(ZKUnicodeString const& path)
{
    long const split = path.rfind(u"\\/", 0);
    if (split < 0)
    {
        return false;
    }
    ZKUnicodeString const parent(path.c_str(), static_cast<unsigned long>(split));
    eFileError result = mpLayer->createDirectory(parent.c_str());
    if (result == kFileErrorPathNotFound)
    {
        createDirectoryRecursively(parent);
        result = mpLayer->createDirectory(parent.c_str());
    }
    return result == kFileErrorSuccess;
}

// Expects handle to be null on entry, as it stays untouched when the folders cannot be made.
void ZKADirectoryDrive::createDirectoryAndFile(char16_t const* path, int flags,
                                               IFALFileHandleSynchronous*& handle)
{
    if (createDirectoryRecursively(ZKUnicodeString(path)) &&
        mpLayer->openSynchronousFile(path, flags, handle) != kFileErrorSuccess)
    {
        delete handle;
        handle = nullptr;
    }
}

#pragma once
#include <span>
#include <string>
#include <vector>

// Builds package files: members under their paths, stored plain or as zlib streams, each tagged with
// up to two resource-type names. Types get ids from 1 in the order they are first used; members
// are laid out back to back in the order they were added. Paths are taken as given, repeats
// included (a reader serves the first).
class QVPackageFileWriter
{
public:
    // False, with the error text set, for a path or a type name that does not fit its field or a
    // member that zlib cannot compress.
    bool addFile(std::string const& path, std::span<unsigned char const> bytes, bool compress,
                 std::vector<std::string> const& types = {});
    // The whole package file.
    std::vector<unsigned char> write() const;

    std::string const& getLastError() const { return mLastError; }

private:
    struct Member
    {
        std::string path;
        std::vector<unsigned char> stored;
        unsigned int unpackedSize;
        bool compressed;
        unsigned int firstType;
        unsigned int secondType;
    };

    bool fail(std::string text);
    // The id of the type name, added to the directory when new.
    unsigned int typeId(std::string const& name);

    std::vector<std::string> mTypes;
    std::vector<Member> mMembers;
    std::string mLastError;
};

// Writes a package file from a list of files:
//   pkgtool OUTPUT.pkg ROOT LIST
// Each line of LIST names one member: its path under ROOT (the path it is stored under), then
// optionally "plain" (the default) or "zlib", then up to two resource-type names ("xml",
// "texture", ...). Blank lines and lines starting with "#" are skipped.
#include "QVPackageFileWriter.h"

#include "core/file/ZKUResourceTypeMapper.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace
{
bool isKnownType(std::string const& name)
{
    return name == ZKUResourceTypeMapper::getResourceTypeName(
                       ZKUResourceTypeMapper::getResourceTypeEnum(name.c_str()));
}

bool readFile(std::filesystem::path const& path, std::vector<unsigned char>& out)
{
    std::ifstream in(path, std::ios::binary);
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return in.good() || in.eof();
}

// Adds the member a list line names; false with a message on stderr.
bool addLine(QVPackageFileWriter& writer, std::filesystem::path const& root, std::string const& line,
             int lineNumber)
{
    std::istringstream words(line);
    std::string path;
    words >> path;
    bool compress = false;
    std::vector<std::string> types;
    for (std::string word; words >> word;)
    {
        if (types.empty() && (word == "zlib" || word == "plain"))
        {
            compress = word == "zlib";
        }
        else if (!isKnownType(word))
        {
            std::fprintf(stderr, "pkgtool: line %d: unknown resource type \"%s\"\n", lineNumber,
                         word.c_str());
            return false;
        }
        else
        {
            types.push_back(word);
        }
    }
    std::vector<unsigned char> bytes;
    if (!std::filesystem::is_regular_file(root / path) || !readFile(root / path, bytes))
    {
        std::fprintf(stderr, "pkgtool: line %d: cannot read %s\n", lineNumber, (root / path).c_str());
        return false;
    }
    if (!writer.addFile(path, bytes, compress, types))
    {
        std::fprintf(stderr, "pkgtool: line %d: %s\n", lineNumber, writer.getLastError().c_str());
        return false;
    }
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 4)
    {
        std::fprintf(stderr, "usage: pkgtool OUTPUT.pkg ROOT LIST\n");
        return 2;
    }
    std::ifstream list(argv[3]);
    if (!list)
    {
        std::fprintf(stderr, "pkgtool: cannot read %s\n", argv[3]);
        return 1;
    }
    QVPackageFileWriter writer;
    int lineNumber = 0;
    for (std::string line; std::getline(list, line);)
    {
        ++lineNumber;
        if (line.find_first_not_of(" \t\r") == std::string::npos ||
            line[line.find_first_not_of(" \t")] == '#')
        {
            continue;
        }
        if (!addLine(writer, argv[2], line, lineNumber))
        {
            return 1;
        }
    }
    std::vector<unsigned char> const package = writer.write();
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<char const*>(package.data()), static_cast<std::streamsize>(package.size()));
    out.close();
    if (!out)
    {
        std::fprintf(stderr, "pkgtool: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}

// Writes a texture palette file from a PNG image or from a pattern description:
//   textool FORMAT INPUT OUTPUT
// FORMAT is rgba8, rgb5a3, cmpr, i8 or ia8; rlet writes a run-length texture file of RGBA8 texels
// instead, encoded by the engine's own codec. An INPUT ending in ".png" is read as a PNG image; any
// other INPUT holds a pattern description (see TexPattern.h). On any failure the tool says why on
// stderr, writes no OUTPUT and exits with 1.
#include "PNGImageReader.h"
#include "RLETextureWriter.h"
#include "TPLFileWriter.h"
#include "TexPattern.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace
{
bool endsWithPNG(std::string const& path)
{
    std::string extension = std::filesystem::path(path).extension().string();
    for (char& c : extension)
    {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return extension == ".png";
}

bool readImage(std::string const& path, TexImage& image, std::string& error)
{
    if (endsWithPNG(path))
    {
        return PNGImageReader::read(path, image, error);
    }
    std::ifstream in(path);
    if (!in)
    {
        error = "the file cannot be read";
        return false;
    }
    std::string const description((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return TexPattern::make(description, image, error);
}

// Through a temporary file beside it, so that a failed write leaves no partial OUTPUT.
bool writeFile(std::string const& path, std::vector<u8> const& bytes)
{
    std::string const temporary = path + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<char const*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush())
        {
            std::filesystem::remove(temporary);
            return false;
        }
    }
    std::error_code failed;
    std::filesystem::rename(temporary, path, failed);
    return !failed;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 4)
    {
        std::fprintf(stderr, "usage: textool rgba8|rgb5a3|cmpr|i8|ia8|rlet INPUT OUTPUT\n");
        return 1;
    }
    bool const runLength = std::string(argv[1]) == "rlet";
    GXTexFmt format = GX_TF_RGBA8;
    if (!runLength && !TPLFileWriter::formatFromName(argv[1], format))
    {
        std::fprintf(stderr, "textool: \"%s\" is not one of rgba8, rgb5a3, cmpr, i8, ia8, rlet\n", argv[1]);
        return 1;
    }
    TexImage image;
    std::string error;
    if (!readImage(argv[2], image, error))
    {
        std::fprintf(stderr, "textool: %s: %s\n", argv[2], error.c_str());
        return 1;
    }
    std::vector<u8> bytes;
    if (!runLength)
    {
        bytes = TPLFileWriter::write(image, format);
    }
    else if (!RLETextureWriter::write(image, bytes, error))
    {
        std::fprintf(stderr, "textool: %s: %s\n", argv[2], error.c_str());
        return 1;
    }
    if (!writeFile(argv[3], bytes))
    {
        std::fprintf(stderr, "textool: %s cannot be written\n", argv[3]);
        return 1;
    }
    return 0;
}

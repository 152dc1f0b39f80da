#pragma once
// Scene files for the scene-resource tests: the baked exhibit's files and hand-made bytes, served
// as engine files.
#include "core/file/ZKUFileFromMem.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

inline std::string const kSceneDir = std::string(ZK_SAMPLE_DISC) + "/data/00_Retail/models/";

inline std::vector<std::uint8_t> readSceneBytes(std::string const& relative)
{
    std::ifstream in(kSceneDir + relative, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// An engine file holding the bytes, positioned at the start.
inline std::unique_ptr<ZKUFileFromMem> fileOf(std::vector<std::uint8_t> const& bytes)
{
    auto file =
        std::make_unique<ZKUFileFromMem>(static_cast<unsigned int>(bytes.size()), kAllocBucketGeneral, 32);
    file->write(bytes.data(), static_cast<unsigned int>(bytes.size()));
    file->seek(0, IZKUSynchronousFile::kSeekStart);
    return file;
}

// A version-1 scene file with no objects and no root entries: a file without a scene.
inline std::vector<std::uint8_t> emptySceneFile()
{
    return {'Z', 'K', 'H', 'X', 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0};
}

#pragma once
// A disc folder of its own for a test, holding movies of the video kit's format whose frames are
// each one colour that names the frame.
#include "console/DVD.h"
#include "console/GXTexels.h"
#include "videokit/BinkMovieFormat.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

class MovieDisc
{
public:
    MovieDisc()
        : mRoot(std::filesystem::temp_directory_path() / ("zoo-movies-" + std::to_string(getpid()))),
          mPrevious(DVDStandInGetRoot())
    {
        std::filesystem::create_directories(mRoot);
        DVDStandInSetRoot(mRoot.c_str());
    }
    ~MovieDisc()
    {
        DVDStandInSetRoot(mPrevious.c_str());
        std::filesystem::remove_all(mRoot);
    }

    // A silent movie, by default at 100 frames a second; returns its disc path.
    std::string write(char const* name, u16 width, u16 height, u32 frames, u32 framesASecond = 100) const
    {
        BinkMovieHeader header;
        header.width = width;
        header.height = height;
        header.frames = frames;
        header.rateNumerator = framesASecond;
        std::string bytes(BinkMovieHeader::kBytes, '\0');
        binkWriteMovieHeader(header, reinterpret_cast<u8*>(bytes.data()));
        for (u32 frame = 1; frame <= frames; ++frame)
        {
            for (u32 pixel = 0; pixel < u32(width) * height; ++pixel)
            {
                bytes += static_cast<char>(frame * 20);
                bytes += static_cast<char>(255 - frame * 20);
                bytes += '\x07';
            }
        }
        return writeBytes(name, bytes);
    }
    std::string writeBytes(char const* name, std::string const& bytes) const
    {
        std::ofstream(mRoot / name, std::ios::binary) << bytes;
        return name;
    }
    // The frame a decoded colour word shows.
    static int frameOfColor(u32 color) { return static_cast<int>(color & 0xFF) / 20; }

private:
    std::filesystem::path mRoot;
    std::string mPrevious;
};

// Reads the bytes as a movie of the video kit stand-in through the disc stand-in, and decodes its
// first frames into frame textures as the video player does.
#include "console/DVD.h"
#include "videokit/Bink.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace
{
// The disc folder the movie is written into, removed when the process ends.
struct MovieDiscFolder
{
    MovieDiscFolder()
        : root(std::filesystem::temp_directory_path() / ("zoo-movie-fuzz-" + std::to_string(getpid())))
    {
        std::filesystem::create_directories(root);
        DVDStandInSetRoot(root.c_str());
    }
    ~MovieDiscFolder() { std::filesystem::remove_all(root); }

    std::filesystem::path root;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    static MovieDiscFolder const disc;
    std::ofstream(disc.root / "movie.bik", std::ios::binary)
        .write(reinterpret_cast<char const*>(data), static_cast<std::streamsize>(size));
    HBINK bink = BinkOpen("movie.bik", BINKNOFRAMEBUFFERS);
    if (bink == nullptr)
    {
        return 0;
    }
    BINKTEXTURESET textures{};
    BinkGetFrameBuffersInfo(bink, &textures.bink_buffers);
    if (Create_Bink_textures(&textures) != 0)
    {
        BinkRegisterFrameBuffers(bink, &textures.bink_buffers);
        for (int frame = 0; frame < 4 && bink->FrameNum < bink->Frames; ++frame)
        {
            BinkDoFrame(bink);
            BinkNextFrame(bink);
        }
        Free_Bink_textures(&textures);
    }
    BinkClose(bink);
    return 0;
}

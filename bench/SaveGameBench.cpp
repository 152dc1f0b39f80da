// A full save of slot 0 over the program's services on the baked sample disc: the zoo data file
// (about 1 MB) written before the index, and the thumbnails, into a flash-storage folder of its own.
// Beside it, the same number of bytes written through the flash stand-in alone. The target is under
// 50 ms a save (release, on the host).
#include "ProgramBenchSetUp.h"
#include "core/string/ZKString.h"
#include "game/app/QXSaveGameSystem.h"
#include "game/app/QXServiceLayer.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/setting/save/QXSaveGameDataFile.h"
#include "game/setting/save/QXSaveGameIndex.h"
#include "game/setting/save/QXSaveGameThumbnailsFile.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "console/NAND.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
constexpr unsigned int kSaveGameBenchBytes =
    QXSaveGameDataFile::kFileSize + QXSaveGameIndex::kFileSize + QXSaveGameThumbnailsFile::kFileSize;

std::filesystem::path saveGameBenchFolder()
{
    char pattern[] = "/tmp/zk-save-bench-XXXXXX";
    char const* const made = mkdtemp(pattern);
    return made != nullptr ? std::filesystem::path(made) : std::filesystem::temp_directory_path();
}

void BM_FullSaveOfSlotZero(benchmark::State& state)
{
    std::filesystem::path const folder = saveGameBenchFolder();
    NANDStandInSetRoot(folder.string().c_str());
    {
        ProgramBenchStart start;
        QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
        QXSaveGameSystem& saves = services.getSaveGameSystem();
        if (!saves.getSerializer().prepareSaveData())
        {
            services.getMessageHandler().dispatchMessage(ZKUMessage(QXMessageTypes::CreateGameFilesNow));
        }
        saves.getManager().setSaveSlot(0);
        for (auto _ : state)
        {
            saves.getManager().save();
        }
        state.SetBytesProcessed(static_cast<long>(state.iterations()) * kSaveGameBenchBytes);
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_FullSaveOfSlotZero)->Unit(benchmark::kMillisecond)->Iterations(20);

// The same bytes written through the flash stand-in alone, as one file of each size in the home
// directory.
void BM_WriteTheSameBytesThroughTheFlashStandIn(benchmark::State& state)
{
    std::filesystem::path const folder = saveGameBenchFolder();
    NANDStandInSetRoot(folder.string().c_str());
    NANDInit();
    std::vector<unsigned char> bytes(QXSaveGameThumbnailsFile::kFileSize, 0x5A);
    unsigned int const sizes[] = {QXSaveGameDataFile::kFileSize, QXSaveGameIndex::kFileSize,
                                  QXSaveGameThumbnailsFile::kFileSize};
    char const* const names[] = {"BenchInfo", "BenchIndex", "BenchThmb"};
    for (auto _ : state)
    {
        for (int file = 0; file < 3; ++file)
        {
            NANDCreate(names[file], 0x3C, 0);
            NANDFileInfo info;
            if (NANDOpen(names[file], &info, kNANDAccessWrite) == kNANDResultOk)
            {
                NANDWrite(&info, bytes.data(), sizes[file]);
                NANDClose(&info);
            }
        }
    }
    state.SetBytesProcessed(static_cast<long>(state.iterations()) * kSaveGameBenchBytes);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_WriteTheSameBytesThroughTheFlashStandIn)->Unit(benchmark::kMillisecond)->Iterations(20);
} // namespace

int main(int argc, char** argv)
{
    return runProgramBench(argc, argv);
}

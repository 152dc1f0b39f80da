#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

// A temporary host folder for a stand-in test, removed with everything in it at the end.
class StandInFolder
{
public:
    StandInFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "zk-standin-XXXXXX").string();
        mPath = mkdtemp(pattern.data());
    }
    StandInFolder(StandInFolder const&) = delete;
    StandInFolder& operator=(StandInFolder const&) = delete;
    ~StandInFolder() { std::filesystem::remove_all(mPath); }

    std::filesystem::path const& path() const { return mPath; }

    // Writes a file below the folder, making its folders.
    void write(std::string const& relative, std::string const& bytes) const
    {
        std::filesystem::path const file = mPath / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }
    std::string read(std::string const& relative) const
    {
        std::ifstream in(mPath / relative, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    bool exists(std::string const& relative) const { return std::filesystem::exists(mPath / relative); }

private:
    std::filesystem::path mPath;
};

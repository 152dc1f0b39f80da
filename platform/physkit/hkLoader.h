#pragma once
#include <memory>

class hkStreamReader;
struct hkRootLevelContainer;

// Loads the kit's files, scene files and animation files told apart by their first bytes, and owns
// what it loaded: deleting the loader frees every object of every file
// it loaded.
class hkLoader
{
public:
    hkLoader();
    virtual ~hkLoader();
    hkLoader(hkLoader const&) = delete;
    hkLoader& operator=(hkLoader const&) = delete;

    // Reads a whole scene or animation file from the stream. A file that is damaged, truncated or of
    // another version gives null, with a report through hkError; nothing of it stays loaded.
    hkRootLevelContainer* load(hkStreamReader* stream);

    class Arena;

private:
    std::unique_ptr<Arena> m_arena;
};

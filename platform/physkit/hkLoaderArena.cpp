#include "physkit/hkLoaderArena.h"

#include "physkit/hkReferencedObject.h"

#include <cstring>

hkLoader::Arena::~Arena()
{
    // Counted objects go first: they may point into the blocks.
    for (auto it = m_counted.rbegin(); it != m_counted.rend(); ++it)
        (*it)->removeReference();
    // Then the objects made from the file, latest first: they refer only to earlier ones.
    for (auto object = m_objects.rbegin(); object != m_objects.rend(); ++object)
        delete *object;
    for (Block const& block : m_blocks)
        ::operator delete(block.memory, std::align_val_t(block.alignment));
}

void* hkLoader::Arena::allocate(std::size_t bytes, std::size_t alignment)
{
    bytes = bytes == 0 ? 1 : bytes;
    void* memory = ::operator new(bytes, std::align_val_t(alignment));
    std::memset(memory, 0, bytes);
    m_blocks.push_back({memory, alignment});
    return memory;
}

void hkLoader::Arena::adopt(Arena& other)
{
    m_blocks.insert(m_blocks.end(), other.m_blocks.begin(), other.m_blocks.end());
    other.m_blocks.clear();
    m_objects.insert(m_objects.end(), other.m_objects.begin(), other.m_objects.end());
    other.m_objects.clear();
    m_counted.insert(m_counted.end(), other.m_counted.begin(), other.m_counted.end());
    other.m_counted.clear();
}

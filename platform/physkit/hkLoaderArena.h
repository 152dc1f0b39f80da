#pragma once
#include "physkit/hkLoader.h"

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

class hkReferencedObject;

// The memory of everything a loader loaded: plain records, arrays and strings, freed together.
class hkLoader::Arena
{
public:
    Arena() = default;
    Arena(Arena const&) = delete;
    Arena& operator=(Arena const&) = delete;
    ~Arena();

    // Zeroed memory of at least one byte.
    void* allocate(std::size_t bytes, std::size_t alignment);

    template <class T, class... Args> T* make(Args&&... args)
    {
        static_assert(std::is_trivially_destructible_v<T>, "the arena never runs destructors");
        return new (allocate(sizeof(T), alignof(T))) T(std::forward<Args>(args)...);
    }

    template <class T> T* makeArray(std::size_t count)
    {
        static_assert(std::is_trivially_destructible_v<T>, "the arena never runs destructors");
        T* array = static_cast<T*>(allocate(sizeof(T) * count, alignof(T)));
        for (std::size_t i = 0; i < count; ++i)
            new (array + i) T();
        return array;
    }

    // A counted object loaded with the file: its reference is dropped with the arena.
    void keep(hkReferencedObject* object) { m_counted.push_back(object); }

    // Takes over every block and counted object of other.
    void adopt(Arena& other);

private:
    struct Block
    {
        void* memory;
        std::size_t alignment;
    };
    std::vector<Block> m_blocks;
    std::vector<hkReferencedObject*> m_counted;
};

#pragma once
#include "physkit/hkLoader.h"
#include "physkit/hkReferencedObject.h"

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

class hkReferencedObject;

// The memory of everything a loader loaded: plain records, arrays and strings, freed together, and
// the kit's counted objects made from the file, deleted in the reverse order of their making, or dropped
// by one reference (the objects it keeps).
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

    // Takes a counted object made from the file: references on it change nothing from now on,
    // and the arena deletes it. Objects refer only to objects made before them.
    template <class T> T* own(T* object)
    {
        object->markLoaded();
        m_objects.push_back(object);
        return object;
    }

    // A counted object loaded with the file: its reference is dropped with the arena, before the
    // owned objects go.
    void keep(hkReferencedObject* object) { m_counted.push_back(object); }

    // Takes over every block and object of other.
    void adopt(Arena& other);

private:
    struct Block
    {
        void* memory;
        std::size_t alignment;
    };
    std::vector<Block> m_blocks;
    std::vector<hkReferencedObject*> m_objects;
    std::vector<hkReferencedObject*> m_counted;
};

#pragma once
#include "core/memory/ZKMemoryOperators.h"
#include "render/ZKRVertexDescription.h"

// Ends a composer's list of component kinds.
struct ZKRVertComponentEndList
{
    static void pushComponentDescription(ZKRVertexDescription&) {}
};

// A vertex layout fixed at compile time: the kind Component followed by the list Rest (another
// composer or ZKRVertComponentEndList). Each instantiation keeps one shared description.
template <class Component, class Rest> struct ZKRVertexComposer
{
    static void pushComponentDescription(ZKRVertexDescription& description)
    {
        description.pushComponent(Component::description());
        Rest::pushComponentDescription(description);
    }

    // The shared description, made, handed to registerDescription (which takes it over) and
    // filled on first use; null when no memory was left for it.
    template <class Registrar> static ZKRVertexDescription* get(Registrar&& registerDescription)
    {
        if (sVertexDesc == nullptr)
        {
            sVertexDesc = new (eAllocBucket(41)) ZKRVertexDescription();
            if (sVertexDesc == nullptr)
            {
                return nullptr;
            }
            sVertexDesc->setReferenceSlot(&sVertexDesc);
            registerDescription(sVertexDesc);
        }
        if (sVertexDesc->getComponents().empty())
        {
            pushComponentDescription(*sVertexDesc);
        }
        return sVertexDesc;
    }

    static inline ZKRVertexDescription* sVertexDesc = nullptr;
};

/*
 * Saves one serializable object as a block whose type and map form are fixed at construction.
 */
#pragma once
#include "property/xml/ZKPropertyMapSerializationType.h"
#include "resource/IZKGameDataSaver.h"

class IZKAResourceSystem;
class IZKPropertyMapSerializable;

// A block whose payload is one property-map file holding what the serializable saves.
class ZKAPropertyMapGameDataSaver : public IZKGameDataSaver
{
public:
    // ZKAPropertyMapGameDataLoader reports this as its own version and skips blocks with any
    // other, so raising it makes that loader ignore blocks saved before.
    static constexpr unsigned int kCurrentVersion = 1;

    ZKAPropertyMapGameDataSaver(ZKSaveBlockIDType type, IZKPropertyMapSerializable& serializable,
                                IZKAResourceSystem& resourceSystem, ZKPropertyMapSerializationType form)
        : mType(type), mSerializable(serializable), mResourceSystem(resourceSystem), mForm(form)
    {
    }

    void save(IZKStreamWriter& writer) override;
    ZKSaveBlockIDType getBlockType() const override { return mType; }
    unsigned int getVersion() const override { return kCurrentVersion; }

private:
    ZKSaveBlockIDType mType;
    // Held by reference and not owned: the serializable and the resource system must outlive the
    // saver.
    IZKPropertyMapSerializable& mSerializable;
    IZKAResourceSystem& mResourceSystem;
    ZKPropertyMapSerializationType mForm;
};

#pragma once
#include "core/memory/ZKAllocator.h"

#include <span>
#include <vector>

class IRALDevice;
class IRALVertexDescription;
class ZKRVertexComponentDesc;

// One vertex layout: its components in vertex order, packed without gaps, and the device's own
// declaration of it, built on first use and kept.
class ZKRVertexDescription
{
public:
    // Set in the flags when the device declaration was built with that component.
    static constexpr unsigned char kFlagNormal = 0x80;
    static constexpr unsigned char kFlagTangent = 0x40;
    static constexpr unsigned char kFlagBinormal = 0x20;

    ZKRVertexDescription() = default;
    ZKRVertexDescription(ZKRVertexDescription const&) = delete;
    ZKRVertexDescription& operator=(ZKRVertexDescription const&) = delete;
    ~ZKRVertexDescription();

    // Appends a shared component; a declaration already built is not changed.
    void pushComponent(ZKRVertexComponentDesc const* component);

    // Builds the device declaration of this description alone.
    bool constructDeclaration(IRALDevice& device) const;
    // Builds this description's device declaration from the streams, stream i from its components.
    bool createMultiStreamDecl(IRALDevice& device,
                               std::span<ZKRVertexDescription const* const> streams) const;
    // The device declaration, built when there is none yet; null when the device made none.
    IRALVertexDescription* getRALDescription(IRALDevice& device) const;
    // Makes this the device's vertex format; false (reported, nothing bound) without a device
    // declaration.
    bool bind(IRALDevice& device) const;

    // A static pointer to this description that is cleared when the description is deleted, so
    // that a lazily made shared description is made again rather than used after its owner let go.
    void setReferenceSlot(ZKRVertexDescription** slot) { mppReferenceSlot = slot; }

    unsigned int getVertexSize() const { return mVertexSize; }
    unsigned char getFlags() const { return mFlags; }
    std::span<ZKRVertexComponentDesc const* const> getComponents() const { return mComponents; }

private:
    std::vector<ZKRVertexComponentDesc const*, ZKAllocator<ZKRVertexComponentDesc const*, eAllocBucket(41)>>
        mComponents;
    mutable IRALVertexDescription* mpDeviceDescription = nullptr;
    ZKRVertexDescription** mppReferenceSlot = nullptr;
    unsigned int mVertexSize = 0;
    mutable unsigned char mFlags = 0;
};

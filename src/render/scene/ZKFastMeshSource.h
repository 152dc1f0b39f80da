#pragma once
#include "core/string/ZKStringToken.h"
#include "render/IZKRMeshSource.h"
#include "render/scene/ZKGHKXResourceContainer.h"

class IZKErrorHandler;
struct zkFastMeshBuffer;

// The vertices and indices of one mesh section, served in place from the section's
// "zkFastMeshBuffer" in the loaded scene file, which stays loaded while the source lives. Static:
// nothing changes them, and they cannot be locked for editing.
class ZKFastMeshSource : public IZKRMeshSource, public ZKGHKXResourceContainer
{
public:
    static constexpr eAllocBucket kAllocBucket = static_cast<eAllocBucket>(35);

    // Reads the buffer's vertex format. A blob the format refuses, or an index past the vertices,
    // is reported (naming the mesh and section) and leaves the source invalid.
    ZKFastMeshSource(ZKURefCountedConstPtr<ZKGHKXResource> hkx, zkFastMeshBuffer* buffer,
                     ZKStringToken const& name, int section, IZKErrorHandler& errors);

    // Whether the buffer could be read; an invalid source must not be drawn.
    bool isValid() const { return mValid; }

    unsigned int getNumVertices() const override { return mFormat.getVertexCount(); }
    // Null: the vertices are reached through the format.
    void const* getVertexData() const override { return nullptr; }
    ZKRFastVertexFormat const* getFastVertexFormat() const override { return &mFormat; }
    unsigned int getNumIndices() const override;
    unsigned short const* getIndexData() const override;
    bool isStatic() const override { return true; }
    ZKStringToken getName() const override { return mName; }
    int getSection() const override { return mSection; }
    bool getVertexComponentAtIndex(unsigned int index, ZKRFastVertexFormat::VE_Types_Enum const& type,
                                   IZKRVertexComponentIO& io) const override;

private:
    bool indicesFit(IZKErrorHandler& errors) const;
    void report(IZKErrorHandler& errors, char const* problem) const;

    zkFastMeshBuffer* mpBuffer;
    ZKRFastVertexFormat mFormat;
    ZKStringToken mName;
    int mSection;
    bool mValid = false;
};

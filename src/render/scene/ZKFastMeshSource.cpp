/*
 * Opens the stored buffer of one mesh section for reading and checks it before use. The
 * constructor loads the vertex format first, then tests the indices against its vertex count, and
 * reports the first problem it meets. The source becomes valid only when both steps succeed; the
 * index accessors read the buffer directly, whether or not it passed.
 */
#include "render/scene/ZKFastMeshSource.h"

#include "core/math/IZKErrorHandler.h"
#include "core/string/ZKString.h"
#include "physkit/zkFastMeshBuffer.h"
#include "render/ZKRFastVertexComponentFetch.h"

namespace
{
constexpr unsigned int kVertexAlignment = 32;
} // namespace

ZKFastMeshSource::ZKFastMeshSource(ZKURefCountedConstPtr<ZKGHKXResource> hkx, zkFastMeshBuffer* buffer,
                                   ZKStringToken const& name, int section, IZKErrorHandler& errors)
    : ZKGHKXResourceContainer(std::move(hkx)), mpBuffer(buffer), mName(name), mSection(section)
{
    if (buffer == nullptr || buffer->m_vertexBuffer == nullptr || buffer->m_numVertexBuffer <= 0)
    {
        report(errors, "has no vertex data");
        return;
    }
    if (!ZKRFastVertexFormat::Load(reinterpret_cast<unsigned char*>(buffer->m_vertexBuffer),
                                   static_cast<unsigned long>(buffer->m_numVertexBuffer), kVertexAlignment,
                                   errors, mFormat))
    {
        report(errors, "has vertex data whose layout does not fit it");
        return;
    }
    // The returns above leave mValid at its default of false. This check has to come after Load,
    // which gives mFormat the vertex count it compares with.
    mValid = indicesFit(errors);
}

bool ZKFastMeshSource::indicesFit(IZKErrorHandler& errors) const
{
    unsigned short const* const indices = getIndexData();
    unsigned int const count = getNumIndices();
    // A section without indices passes, since nothing in it can point outside the vertices.
    if (count > 0 && indices == nullptr)
    {
        report(errors, "has no index data");
        return false;
    }
    for (unsigned int i = 0; i < count; ++i)
    {
        // Indices count from 0: with 100 vertices, 99 is the last one accepted.
        if (indices[i] >= mFormat.getVertexCount())
        {
            report(errors, "has an index past its vertices");
            return false;
        }
    }
    return true;
}

// Called while the constructor runs, so it may use only members set in the initialiser list, as
// mName and mSection are.
void ZKFastMeshSource::report(IZKErrorHandler& errors, char const* problem) const
{
    ZKString text;
    text.printf("Mesh \"%s\" section %d %s; the section is skipped.",
                mName.empty() ? "" : mName.getStr().c_str(), mSection, problem);
    errors.report(text.c_str());
}

unsigned int ZKFastMeshSource::getNumIndices() const
{
    // A negative count becomes 0; cast as it stands it would turn into a huge unsigned number, and
    // indicesFit would read far past the data.
    return mpBuffer != nullptr && mpBuffer->m_numIndexBuffer > 0
               ? static_cast<unsigned int>(mpBuffer->m_numIndexBuffer)
               : 0;
}

unsigned short const* ZKFastMeshSource::getIndexData() const
{
    return mpBuffer != nullptr ? reinterpret_cast<unsigned short const*>(mpBuffer->m_indexBuffer) : nullptr;
}

bool ZKFastMeshSource::getVertexComponentAtIndex(unsigned int index,
                                                 ZKRFastVertexFormat::VE_Types_Enum const& type,
                                                 IZKRVertexComponentIO& io) const
{
    return ZKRFastVertexComponentFetch::getAtIndex(*this, index, type, io);
}

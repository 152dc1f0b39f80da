/*
 * Collects the components of a vertex layout and turns them into a device declaration when one is
 * first needed. Pushing a component extends the vertex size, and building walks the components in
 * the same order to assign their offsets. The declaration is owned here and deleted with the
 * layout, while the components are shared and must outlive it.
 */
#include "render/ZKRVertexDescription.h"

#include "render/ZKRVertexComponentDesc.h"
#include "render/device/IRALDevice.h"
#include "render/device/IRALVertexDescription.h"

#include "console/OS.h"

ZKRVertexDescription::~ZKRVertexDescription()
{
    delete mpDeviceDescription;
    // Clearing the slot lets the static pointer's user see that the layout is gone and make
    // another.
    if (mppReferenceSlot != nullptr)
    {
        *mppReferenceSlot = nullptr;
    }
}

void ZKRVertexDescription::pushComponent(ZKRVertexComponentDesc const* component)
{
    // The component must not be null, since its size is read at once.
    mComponents.push_back(component);
    mVertexSize += component->getSize();
}

bool ZKRVertexDescription::constructDeclaration(IRALDevice& device) const
{
    // The span needs the address of a pointer, and this has none, so it is copied to a local.
    ZKRVertexDescription const* const self = this;
    return createMultiStreamDecl(device, std::span(&self, 1));
}

bool ZKRVertexDescription::createMultiStreamDecl(IRALDevice& device,
                                                 std::span<ZKRVertexDescription const* const> streams) const
{
    // An existing device object is filled again rather than replaced. Later binds use whatever was
    // built last, including a multi-stream declaration.
    if (mpDeviceDescription == nullptr)
    {
        mpDeviceDescription = device.createVertexDescription();
        if (mpDeviceDescription == nullptr)
        {
            return false;
        }
    }
    mpDeviceDescription->beginVertexDeclaration();
    unsigned char found = 0;
    for (unsigned long stream = 0; stream < streams.size(); ++stream)
    {
        // Offsets start again at 0 in every stream. Elements of 12, 12 and 4 bytes land at 0, 12
        // and 24, matching a vertex size of 28.
        unsigned long offset = 0;
        for (ZKRVertexComponentDesc const* component : streams[stream]->mComponents)
        {
            mpDeviceDescription->addVertexComponent(stream, offset, component->getType(),
                                                    component->getFractionBits(), component->getSemantic());
            offset += component->getSize();
            switch (component->getSemantic())
            {
            case kRALVertexComponentSemantic_Normal:
                found |= kFlagNormal;
                break;
            case kRALVertexComponentSemantic_Tangent:
                found |= kFlagTangent;
                break;
            case kRALVertexComponentSemantic_Binormal:
                found |= kFlagBinormal;
                break;
            default:
                break;
            }
        }
    }
    // Replaces the three component bits and keeps the others, so a rebuild without a normal also
    // drops the old normal flag.
    mFlags = static_cast<unsigned char>((mFlags & ~(kFlagNormal | kFlagTangent | kFlagBinormal)) | found);
    return mpDeviceDescription->endVertexDeclaration(device);
}

IRALVertexDescription* ZKRVertexDescription::getRALDescription(IRALDevice& device) const
{
    if (mpDeviceDescription == nullptr)
    {
        constructDeclaration(device);
    }
    return mpDeviceDescription;
}

bool ZKRVertexDescription::bind(IRALDevice& device) const
{
    IRALVertexDescription const* const description = getRALDescription(device);
    if (description == nullptr)
    {
        OSReport("A vertex layout of %u bytes could not be declared on the device; it is not bound.\n",
                 mVertexSize);
        return false;
    }
    return description->bind(device);
}

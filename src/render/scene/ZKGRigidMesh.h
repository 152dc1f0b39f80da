/*
 * Pairs a kit mesh with its bone attachment, held as a plain pointer that is not deleted here and
 * so must outlive its use.
 */
#pragma once
#include "render/scene/ZKGMesh.h"

struct hkaBoneAttachment;

// A kit mesh a bone carries.
class ZKGRigidMesh : public ZKGMesh
{
public:
    ZKGRigidMesh(hkxMesh const* mesh, hkaBoneAttachment const* attachment)
        : ZKGMesh(mesh), mpAttachment(attachment)
    {
    }

    hkaBoneAttachment const* getAttachment() const { return mpAttachment; }

private:
    hkaBoneAttachment const* mpAttachment;
};

// The animation kit's transform meets the physics kit's rigid transform here, on the side that
// owns hkTransform, so the animation kit links nothing of the physics kit.
#include "animkit/hkQsTransform.h"
#include "physkit/hkTransform.h"

void hkQsTransform::setFromTransformNoScale(hkTransform const& transform)
{
    hkReal m[16];
    transform.get4x4ColumnMajor(m);
    set4x4ColumnMajor(m);
    m_scale = {1.0f, 1.0f, 1.0f, 0.0f};
}

void hkQsTransform::copyToTransformNoScale(hkTransform& transform) const
{
    transform.setRotation(m_rotation);
    transform.setTranslation(m_translation);
}

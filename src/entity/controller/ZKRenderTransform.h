#pragma once

class IZKEntity;
class IZKUMessageHandler;
class ZKUTransform;

// The entity's "RenderTransform", through which controllers change how it is drawn.
class ZKRenderTransform
{
public:
    // The transform held in the entity's "RenderTransform", added as the identity when missing;
    // null when no memory can be had. It stays at its address while the entity holds it.
    static ZKUTransform* of(IZKEntity& entity);
    // Rotation part s times identity, no translation.
    static void setUniformScale(ZKUTransform& transform, float s);
    // Dispatches a plain message of type (apply or disable the render transform) at the entity.
    static void announce(IZKUMessageHandler& handler, unsigned int guid, unsigned int type);
};

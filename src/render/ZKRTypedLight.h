#pragma once
#include "render/ZKRLight.h"

// An engine light owning its device light of type T.
template <class T> class ZKRTypedLight : public ZKRLight
{
public:
    // Takes light over.
    explicit ZKRTypedLight(T* light) : mpLight(light) {}
    ~ZKRTypedLight() override { delete mpLight; }

    T* getRALLight() override { return mpLight; }
    T const* getRALLight() const { return mpLight; }

private:
    T* mpLight;
};

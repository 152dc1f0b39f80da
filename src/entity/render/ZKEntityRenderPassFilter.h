#pragma once
#include "entity/render/eZKRenderPass.h"

#include <cstdint>

class IZKPropertyMap;
class ZKStringToken;

// The render passes an entity is kept out of, one bit per pass.
class ZKEntityRenderPassFilter
{
public:
    ZKEntityRenderPassFilter() = default;
    // The passes the entity's "DisabledPasses" tokens name ("main", "shadow"); other tokens are
    // ignored.
    explicit ZKEntityRenderPassFilter(IZKPropertyMap const& entity);

    bool isDisabled(eZKRenderPass pass) const { return (mDisabled & (1u << pass)) != 0; }
    void setEnable(eZKRenderPass pass, bool enable);
    // False, pass untouched, for a name that is no pass.
    static bool stringToRenderPass(ZKStringToken const& name, eZKRenderPass& pass);

private:
    std::uint8_t mDisabled = 0;
};

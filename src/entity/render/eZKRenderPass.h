#pragma once

// The passes an entity is drawn in; each is also the process-map slot it fills.
enum eZKRenderPass
{
    kRenderPassMain = 0,
    kRenderPassShadow = 1,
};

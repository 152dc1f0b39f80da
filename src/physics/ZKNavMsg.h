#pragma once

// Type ids of the navigation library's messages, stored when its registry runs; 0 until then.
class ZKNavMsg
{
public:
    static inline unsigned int DrawNavRepAll = 0;
};

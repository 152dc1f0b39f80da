#pragma once

class ZKNavShape;

// A shape reached by the search: total, travelled and weighted estimated cost, and where from.
struct ZKPathingNode
{
    float f = 0.0f;
    float g = 0.0f;
    float h = 0.0f;
    ZKNavShape* shape = nullptr;
    ZKPathingNode* parent = nullptr;
};

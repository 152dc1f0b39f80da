#pragma once

class ZKNavShape;

// A shape reached by the search: total, travelled and weighted estimated cost, and where from;
// while open, its place in the open list's heap (-1 once out of it) and when it arrived there.
struct ZKPathingNode
{
    float f = 0.0f;
    float g = 0.0f;
    float h = 0.0f;
    ZKNavShape* shape = nullptr;
    ZKPathingNode* parent = nullptr;
    int openSlot = -1;
    unsigned arrival = 0;
};

/*
 * Collects draws with their states and vertices, then replays them into a queue in order or
 * forgets them. A caller decodes into the space from vertexRoom() and passes it to hold(), which
 * alone advances the vertex count. The held scissor boxes merge into one rectangle for clearedBy()
 * to test.
 */
#include "console/GXHeldDraws.h"

#include "console/GXDrawQueue.h"

#include <algorithm>
#include <iterator>

GXRecordVertex* GXHeldDraws::vertexRoom(u32 count)
{
    // Growing may move the storage, so draws keep a vertex index, not a pointer.
    if (mVertices.size() < mVertexCount + count)
    {
        mVertices.resize(mVertexCount + count);
    }
    return mVertices.data() + mVertexCount;
}

void GXHeldDraws::hold(GXState const& state, u64 revision,
                       GXDecodedTexture const* const (&textures)[GX_MAX_TEXMAP], GXPrimitive primitive,
                       GXRecordVertex const* vertices, u32 count)
{
    GXRecordVertex* const room = mVertices.data() + mVertexCount;
    if (vertices != room)
    {
        std::copy_n(vertices, count, room); // the storage stays put: the room only moved to its front
    }
    // Consecutive draws of one revision share a state: revisions 7, 7, 8 store two states for
    // three draws.
    if (mDraws.empty() || mDraws.back().revision != revision)
    {
        mStates.push_back(state);
    }
    Draw& draw = mDraws.emplace_back();
    draw.state = static_cast<u32>(mStates.size() - 1);
    draw.revision = revision;
    draw.firstVertex = mVertexCount;
    draw.count = count;
    draw.primitive = primitive;
    std::copy(std::begin(textures), std::end(textures), draw.textures);
    mVertexCount += count;
    u32 const* box = state.scissor;
    bool const first = mDraws.size() == 1;
    // Boxes at x 10, width 20 and x 5, width 10 merge to left 5, right 30.
    mReach[0] = first ? box[0] : std::min(mReach[0], box[0]);
    mReach[1] = first ? box[1] : std::min(mReach[1], box[1]);
    mReach[2] = first ? box[0] + box[2] : std::max(mReach[2], box[0] + box[2]);
    mReach[3] = first ? box[1] + box[3] : std::max(mReach[3], box[1] + box[3]);
    mOffset = mOffset || state.scissorOffset[0] != 0 || state.scissorOffset[1] != 0;
}

void GXHeldDraws::release(GXDrawQueue& queue)
{
    for (Draw const& draw : mDraws)
    {
        queue.add(mStates[draw.state], draw.revision, draw.textures, draw.primitive,
                  mVertices.data() + draw.firstVertex, draw.count);
    }
    drop();
}

bool GXHeldDraws::clearedBy(u32 left, u32 top, u32 width, u32 height) const
{
    // One offset box among the held draws makes this false until drop().
    return !mOffset && left <= mReach[0] && top <= mReach[1] && left + width >= mReach[2] &&
           top + height >= mReach[3];
}

void GXHeldDraws::drop()
{
    mStates.clear();
    mDraws.clear();
    // Only the count resets: vertices decoded before a release must survive for hold() to move
    // them.
    mVertexCount = 0;
    mOffset = false;
}

#pragma once
#include "core/math/ZKUSequenced.h"

class IRALDevice;

// Base of everything a render list draws. A list merges runs of entries of one material into the
// first (preBatch, then addBatch until one refuses), prepares it and submits it.
class ZKRGeometryData : public ZKUSequenced
{
public:
    virtual ~ZKRGeometryData() = default;
    virtual void preBatch() const {}
    virtual bool isSkinned() const { return false; }
    // Readies the geometry; false when it cannot be drawn.
    virtual bool prepare(IRALDevice&) { return true; }
    // Binds the buffers and issues the draws.
    virtual void submit(IRALDevice& device) const = 0;
    // True when the vertices are in world space already.
    virtual bool isStatic() const { return false; }
    // Kinds of merging taken part in, as bits.
    virtual unsigned int getMergeType() const { return 0; }
    // Takes other into this geometry's next draw; true when it did.
    virtual bool addBatch(ZKRGeometryData const&) const { return false; }

    // Orders entries of one material in a render list (low 16 bits, smallest first).
    unsigned int getBatchKey() const { return mBatchKey; }
    void setBatchKey(unsigned int key) { mBatchKey = key; }

private:
    unsigned int mBatchKey = 0;
};

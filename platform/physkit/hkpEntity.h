#pragma once
#include "physkit/hkpWorldObject.h"

class hkLocalFrame;

// A simulated world object with a unique id, which orders everything the world reports.
class hkpEntity : public hkpWorldObject
{
public:
    ~hkpEntity() override;

    hkUint32 getUid() const { return m_uid; }

    // The tree of named frames the body carries (climbing holds and the like); the entity holds a
    // reference on its root.
    hkLocalFrame* getLocalFrame() const { return m_localFrame; }
    void setLocalFrame(hkLocalFrame* frame);

protected:
    explicit hkpEntity(hkpShape const* shape);

private:
    hkUint32 m_uid;
    hkLocalFrame* m_localFrame = nullptr;
};

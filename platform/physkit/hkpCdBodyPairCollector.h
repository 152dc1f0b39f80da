#pragma once

class hkpCollidable;

// A penetrating pair: the queried collidable A and another, B.
struct hkpRootCdBodyPair
{
    hkpCollidable const* m_rootCollidableA = nullptr;
    hkpCollidable const* m_rootCollidableB = nullptr;
};

// Receives the collidables that penetrate the queried one, each once; the query stops once the
// early-out flag is set.
class hkpCdBodyPairCollector
{
public:
    virtual ~hkpCdBodyPairCollector() = default;
    virtual void addCdBodyPair(hkpCollidable const& a, hkpCollidable const& b) = 0;

    bool getEarlyOut() const { return m_earlyOut; }

protected:
    bool m_earlyOut = false;
};

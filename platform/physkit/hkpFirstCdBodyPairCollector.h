#pragma once
#include "physkit/hkpCdBodyPairCollector.h"

// Keeps the first penetrating pair and stops the query there.
class hkpFirstCdBodyPairCollector : public hkpCdBodyPairCollector
{
public:
    void addCdBodyPair(hkpCollidable const& a, hkpCollidable const& b) override
    {
        m_hit = {&a, &b};
        m_earlyOut = true;
    }

    bool hasHit() const { return m_earlyOut; }
    hkpRootCdBodyPair const& getHit() const { return m_hit; }
    void reset() { *this = hkpFirstCdBodyPairCollector(); }

private:
    hkpRootCdBodyPair m_hit;
};

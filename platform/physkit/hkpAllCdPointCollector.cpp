#include "physkit/hkpAllCdPointCollector.h"

#include <utility>

void hkpAllCdPointCollector::sortHits()
{
    // Insertion sort: stable, and the lists are short.
    for (std::size_t i = 1; i < m_hits.getSize(); ++i)
        for (std::size_t j = i; j > 0 && m_hits[j].m_contact.getDistance() < m_hits[j - 1].m_contact.getDistance(); --j)
            std::swap(m_hits[j], m_hits[j - 1]);
}

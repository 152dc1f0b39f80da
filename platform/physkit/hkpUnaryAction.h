#pragma once
#include "physkit/hkpAction.h"

// An action on one body; it holds a reference on it.
class hkpUnaryAction : public hkpAction
{
public:
    explicit hkpUnaryAction(hkpEntity* entity = nullptr);
    ~hkpUnaryAction() override;

    hkpEntity* getEntity() const { return m_entity; }
    void setEntity(hkpEntity* entity);
    bool actsOn(hkpEntity const* entity) const override { return entity == m_entity; }

private:
    hkpEntity* m_entity = nullptr;
};

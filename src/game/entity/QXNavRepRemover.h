#pragma once

class IZKNavigationManager;
class ZKEntityHandle;

// Takes a destroyed entity's shapes out of the navigation graph. One per setting, lent to the
// entity manager.
class QXNavRepRemover
{
public:
    explicit QXNavRepRemover(IZKNavigationManager& nav) : mNav(nav) {}

    // Removes what the pair registered, when the entity has a "NavRep"; nothing otherwise.
    void removeEntityFromNavRep(ZKEntityHandle const& parent, ZKEntityHandle const& entity);

private:
    IZKNavigationManager& mNav;
};

#pragma once
#include "property/keys/ZKDataSourceType.h"
#include "property/keys/ZKPropertyKey.h"

#include <utility>

class IZKChangeManager;
class IZKObservable;

// Makes observables for one change manager; the caller owns what it makes (null when no memory
// could be had).
class ZKObservableFactory
{
public:
    explicit ZKObservableFactory(IZKChangeManager& changeManager) : mChangeManager(changeManager) {}

    IZKObservable* createObservable(std::pair<ZKDataSourceType, ZKPropertyKey> const& variable) const;
    IZKObservable* createObservable(unsigned int messageTypeId) const;
    IZKObservable* createObservable() const;

private:
    IZKChangeManager& mChangeManager;
};

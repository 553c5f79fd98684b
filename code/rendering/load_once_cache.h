#pragma once

#include <map>

// Items loaded once each under their key and kept until the cache goes,
// which deletes them. A load that failed is kept too, as null, so that a
// missing file is tried only once. The image, font and animation caches
// are each one of these.
template <typename Key, typename Item>
class LoadOnceCache
{
public:
    LoadOnceCache() = default;
    ~LoadOnceCache()
    {
        for (auto& entry : mItems)
            delete entry.second;
    }

    // The item under key; on the first request for it, what load() returns.
    template <typename Load>
    Item* Get(const Key& key, const Load& load)
    {
        auto found = mItems.find(key);
        if (found != mItems.end())
            return found->second;
        Item* item = load();
        mItems.emplace(key, item);
        return item;
    }

private:
    LoadOnceCache(const LoadOnceCache&) = delete;
    LoadOnceCache& operator=(const LoadOnceCache&) = delete;

    std::map<Key, Item*> mItems;
};

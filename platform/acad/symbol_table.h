// Named records of a drawing (layers, styles, linetypes, groups, blocks):
// kept in the order they were added, found by name without regard to case
// through a hash map, so that drawings with thousands of names open and save
// in time proportional to their size.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace acad {

// The key two names share exactly when they are the same name without
// regard to case (ASCII and the accented Latin-1 letters: Ñ = ñ). Bytes that
// are not part of a two-byte UTF-8 sequence keep a key of their own, so names
// of different lengths never share a key.
std::u32string nameKey(const std::string& name);

template <class Record>
class SymbolTable {
public:
    using Ptr = std::shared_ptr<Record>;
    using const_iterator = typename std::vector<Ptr>::const_iterator;

    Ptr find(const std::string& name) const {
        auto it = index_.find(nameKey(name));
        return it == index_.end() ? nullptr : items_[it->second];
    }
    bool contains(const std::string& name) const { return index_.count(nameKey(name)) != 0; }
    // Appends R; a name already present keeps its first record for lookups.
    void push_back(Ptr r) {
        index_.emplace(nameKey(r->Name()), items_.size());
        items_.push_back(std::move(r));
    }
    // The record named NAME, or a new one from MAKE() appended (second: true).
    template <class Make>
    std::pair<Ptr, bool> addOrExisting(const std::string& name, Make&& make) {
        if (auto found = find(name)) return {found, false};
        Ptr r = make();
        push_back(r);
        return {r, true};
    }
    // Removes R (the others keep their order).
    void erase(const Record* r) {
        for (size_t i = 0; i < items_.size(); ++i)
            if (items_[i].get() == r) {
                items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
                reindex();
                return;
            }
    }
    void clear() {
        items_.clear();
        index_.clear();
    }
    void reserve(size_t n) {
        items_.reserve(n);
        index_.reserve(n);
    }

    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    const Ptr& operator[](size_t i) const { return items_[i]; }
    const Ptr& front() const { return items_.front(); }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }
    const std::vector<Ptr>& items() const { return items_; }

private:
    void reindex() {
        index_.clear();
        for (size_t i = 0; i < items_.size(); ++i) index_.emplace(nameKey(items_[i]->Name()), i);
    }
    std::vector<Ptr> items_;
    std::unordered_map<std::u32string, size_t> index_;
};

}  // namespace acad

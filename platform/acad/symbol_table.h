// Named records of a drawing (layers, styles, linetypes, groups, blocks):
// kept in the order they were added, found by name without regard to case
// through a hash map, so that drawings with thousands of names open and save
// in time proportional to their size.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace acad {

// The key two names share exactly when they are the same name without
// regard to case (ASCII and the accented Latin-1 letters: Ñ = ñ). Bytes that
// are not part of a two-byte UTF-8 sequence keep a key of their own, so names
// of different lengths never share a key.
std::u32string nameKey(const std::string& name);

namespace names {
// The character of NAME's key that starts at byte I, I moved past it. Every
// lookup compares names through this, without making their keys.
inline char32_t nextKeyChar(std::string_view name, size_t& i) {
    constexpr char32_t kByte = 0x110000;
    auto fold = [](char32_t c) -> char32_t {
        if (c >= 'A' && c <= 'Z') return c + 32;
        if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
        return c;
    };
    auto b = static_cast<unsigned char>(name[i]);
    if (b >= 0xC2 && b < 0xE0 && i + 1 < name.size() &&
        (static_cast<unsigned char>(name[i + 1]) & 0xC0) == 0x80) {
        auto c = static_cast<char32_t>(((b & 0x1F) << 6) | (static_cast<unsigned char>(name[i + 1]) & 0x3F));
        i += 2;
        return fold(c);
    }
    ++i;
    return b < 0x80 ? fold(b) : kByte + fold(b);
}

// Names of ASCII bytes alone share keys only with each other (the key
// character of every other byte lies beyond ASCII), and their keys are their
// bytes with capitals made small: those are hashed and compared eight bytes
// at a time.
constexpr uint64_t kHighBits = 0x8080808080808080ull;
// W's eight bytes (ASCII) with 'A'..'Z' made 'a'..'z'.
inline uint64_t smallLetters(uint64_t w) {
    constexpr uint64_t kOnes = 0x0101010101010101ull;
    const uint64_t fromA = w + kOnes * (0x80 - 'A');      // high bit set: >= 'A'
    const uint64_t pastZ = w + kOnes * (0x80 - 'Z' - 1);  // high bit set: > 'Z'
    return w | ((fromA & ~pastZ & kHighBits) >> 2);
}
// The up to eight bytes of NAME from AT, zeros after its end.
inline uint64_t word(std::string_view name, size_t at) {
    uint64_t w = 0;
    if (at + 8 <= name.size()) {
        std::memcpy(&w, name.data() + at, 8);
    } else {
        for (size_t k = name.size(); k > at; --k) w = (w << 8) | static_cast<unsigned char>(name[k - 1]);
    }
    return w;
}

// Hash and equality of names by their keys, for lookups by any spelling.
struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const {
        uint64_t h = 14695981039346656037ull ^ name.size();
        for (size_t i = 0; i < name.size(); i += 8) {
            const uint64_t w = word(name, i);
            if (w & kHighBits) return byKeyChars(name);
            h = (h ^ smallLetters(w)) * 1099511628211ull;
            h ^= h >> 32;
        }
        return static_cast<size_t>(h);
    }
    static size_t byKeyChars(std::string_view name) {
        uint64_t h = 14695981039346656037ull;
        for (size_t i = 0; i < name.size();) h = (h ^ nextKeyChar(name, i)) * 1099511628211ull;
        return static_cast<size_t>(h);
    }
};
struct KeyEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const {
        if (a == b) return true;
        if (a.size() == b.size()) {
            size_t i = 0;
            for (; i < a.size(); i += 8) {
                const uint64_t x = word(a, i), y = word(b, i);
                if ((x | y) & kHighBits) break;
                if (smallLetters(x) != smallLetters(y)) return false;
            }
            if (i >= a.size()) return true;
        }
        size_t i = 0, j = 0;
        while (i < a.size() && j < b.size())
            if (nextKeyChar(a, i) != nextKeyChar(b, j)) return false;
        return i == a.size() && j == b.size();
    }
};
}  // namespace names

template <class Record>
class SymbolTable {
public:
    using Ptr = std::shared_ptr<Record>;
    using const_iterator = typename std::vector<Ptr>::const_iterator;

    Ptr find(std::string_view name) const {
        auto it = index_.find(name);
        return it == index_.end() ? nullptr : items_[it->second];
    }
    bool contains(std::string_view name) const { return index_.find(name) != index_.end(); }
    // The record named NAME, as find() gives it, with the last name asked
    // for remembered until the table changes: drawing routines give entity
    // after entity the same layer. Not for lookups from several threads.
    const Record* findRemembered(std::string_view name) const {
        if (rememberedVersion_ == version_ && name == rememberedName_) return remembered_;
        auto it = index_.find(name);
        remembered_ = it == index_.end() ? nullptr : items_[it->second].get();
        rememberedName_.assign(name);
        rememberedVersion_ = version_;
        return remembered_;
    }
    // Appends R; a name already present keeps its first record for lookups.
    void push_back(Ptr r) {
        index_.emplace(r->Name(), items_.size());
        items_.push_back(std::move(r));
        ++version_;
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
        ++version_;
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
        for (size_t i = 0; i < items_.size(); ++i) index_.emplace(items_[i]->Name(), i);
        ++version_;
    }
    std::vector<Ptr> items_;
    unsigned long version_ = 0;  // changed with every record added or taken away
    mutable unsigned long rememberedVersion_ = ~0UL;
    mutable std::string rememberedName_;
    mutable const Record* remembered_ = nullptr;
    // Keyed by the first spelling of each name; any spelling finds it.
    std::unordered_map<std::string, size_t, names::KeyHash, names::KeyEqual> index_;
};

}  // namespace acad

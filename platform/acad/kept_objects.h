// Objects of a drawing's OBJECTS section that the host has no model of,
// kept as read (KeptObject, state.h): gathered by the reader, written back
// by the writer under new handles, their links following what they point to.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/acad/io/dxf_scan.h"
#include "platform/acad/state.h"

namespace acad::dxf {

class Writer;

// Whether code C's values are handles of other objects.
inline bool isLinkCode(int c) {
    return (c >= 320 && c <= 369) || (c >= 390 && c <= 399) || c == 480 || c == 481;
}

// The reader's side: every object record of the file is handed over as it
// is read; once the whole file is read (entities and tables too, which
// objects point to), those the drawing keeps are worked out.
class ObjectReader {
public:
    // A text value of the file in UTF-8.
    using Text = std::function<std::string(const io::Pair&)>;
    // Sets LINK's target to what HANDLE names outside the OBJECTS section
    // (an entity, a table record); false when it names nothing written.
    using Outside = std::function<bool(const std::string& handle, KeptObject::Link& link)>;
    // Whether the drawing keeps entities of a kind (for the classes kept).
    using EntityKind = std::function<bool(const std::string& type)>;

    // The code page the drawing will be written in (its kept $DWGCODEPAGE;
    // empty: Windows-1252), in which texts kept must fit on a line.
    void writtenIn(const std::string& codePage) { codePage_ = codePage; }
    // One object record of kind TYPE as read (groups and layouts are not
    // handed over: the host writes its own).
    void add(std::string_view type, const std::vector<io::Pair>& record, const Text& text);
    // One record of the CLASSES section.
    void addClass(const std::vector<io::Pair>& record, const Text& text);
    // An object the host writes itself (a dictionary of variables kept and
    // its variables): neither kept here nor told as dropped.
    void hostOwn(const std::string& handle) { host_.insert(handle); }
    // The root dictionary's names of objects the host writes itself.
    void hostName(const std::string& name) { hostNames_.push_back(name); }
    bool empty() const { return raw_.empty(); }
    // Once finished, the place among the kept objects of the one read under
    // HANDLE; none when it is not kept.
    std::optional<uint32_t> placeOf(const std::string& handle) const {
        auto it = kept_.find(handle);
        if (it == kept_.end()) return std::nullopt;
        return it->second;
    }

    // Keeps into S the objects under the root dictionary (of handle ROOT),
    // the extension dictionaries of entities and table records, those they
    // own in turn, and the classes of what is kept; counts in
    // LOST what is not kept, by kind ("OBJECTS/XRECORD"), and the links that
    // go ("(enlace de objeto)").
    void finish(Document::State& s, const std::string& root, const Outside& outside,
                const EntityKind& entityKind, std::map<std::string, size_t>& lost);

private:
    struct Raw {
        std::string type, handle, owner;  // OWNER: the handle its 330 names
        std::vector<std::pair<int, std::string>> pairs;
        bool sound = true;  // every value one the reader takes and the writer writes
    };
    std::vector<Raw> raw_;
    std::vector<std::vector<std::pair<int, std::string>>> classes_;
    std::set<std::string> host_;
    std::vector<std::string> hostNames_;
    size_t pairs_ = 0;                                // of the records kept in RAW_
    std::unordered_map<std::string, uint32_t> kept_;  // handle read -> place kept
    std::string codePage_;
};

// The writer's side, for one save: which kept objects are written (those
// whose owner is), the handles they take, and the objects themselves.
class ObjectWriter {
public:
    explicit ObjectWriter(const Document& doc) : doc_(doc), s_(doc.state()) {}
    // Gives every object written a handle of W, in their order.
    void number(Writer& w);
    // The handle of the extension dictionary written for OWNER (an entity
    // or a table record); null when it has none.
    const std::string* extensionOf(const void* owner) const {
        auto it = extensions_.find(owner);
        return it == extensions_.end() ? nullptr : &it->second;
    }
    // Owners' extension dictionaries, for writers of the entities' stretches.
    const std::unordered_map<const void*, std::string>* extensions() const {
        return extensions_.empty() ? nullptr : &extensions_;
    }
    // The handle written for the I-th kept object; null when it is not written.
    const std::string* handleOf(size_t i) const {
        return i < handles_.size() && !handles_[i].empty() ? &handles_[i] : nullptr;
    }
    const std::vector<std::string>* handles() const { return &handles_; }
    // Gives each image written whose definition is written a reactor of its
    // own, made anew: a handle of W.
    void numberReactors(Writer& w);
    // The reactors' handles by their images (null: none).
    const std::unordered_map<const void*, std::string>* reactors() const {
        return reactors_.empty() ? nullptr : &reactorOf_;
    }
    // The root dictionary's entries of the objects written under it.
    void rootEntries(std::vector<std::pair<std::string, std::string>>& out) const;
    // The handle written for a table record or block of NAME (To::layer...
    // To::block); null when none is written.
    using Named = std::function<const std::string*(KeptObject::To, const std::string& name)>;
    // Writes the objects through W; ROOT: the root dictionary's handle.
    void write(Writer& w, const std::string& root, const Named& named) const;

private:
    // The record or entity a link to outside the objects names, if it is
    // still the drawing's.
    const void* outside(const KeptObject::Link& link) const;
    const std::string* target(const KeptObject::Link& link, const std::string& root,
                              const Named& named) const;

    const Document& doc_;
    const Document::State& s_;
    std::vector<std::string> handles_;  // per kept object; empty: not written
    std::unordered_map<const void*, std::string> extensions_;
    struct Reactor {
        uint32_t definition;  // its place among the kept objects
        std::string image, handle;
    };
    std::vector<Reactor> reactors_;  // in the order their images are written
    std::unordered_map<const void*, std::string> reactorOf_;
};

}  // namespace acad::dxf

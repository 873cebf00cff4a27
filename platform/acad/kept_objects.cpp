// Objects the host has no model of, kept as read and written back.
#include "platform/acad/kept_objects.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "platform/acad/dxf_writer.h"

namespace acad::dxf {

namespace {

using KO = KeptObject;

// Codes whose values are texts the writer writes in the drawing's code
// page: besides the texts of entities, subclass markers and the names of
// 102 groups, which some writers give in the drawing's language.
bool isObjectText(int c) { return isTextCode(c) || c == 100 || c == 102; }

bool isRealCode(int c) {
    return (c >= 10 && c <= 59) || (c >= 110 && c <= 149) || (c >= 210 && c <= 239) ||
           (c >= 460 && c <= 469) || (c >= 1010 && c <= 1059);
}
bool isIntegerCode(int c) {
    return (c >= 60 && c <= 99) || (c >= 160 && c <= 179) || (c >= 270 && c <= 299) ||
           (c >= 370 && c <= 389) || (c >= 400 && c <= 409) || (c >= 420 && c <= 429) ||
           (c >= 440 && c <= 459) || (c >= 1060 && c <= 1071);
}
bool isHandleCode(int c) { return c == 5 || c == 105 || isLinkCode(c) || c == 1005; }

// Whether V, of code C, is a value the reader takes where it reads one:
// numbers within what a file holds, handles of hexadecimal digits, and
// other values (binary data, flags) in plain ASCII, which every code page
// writes alike.
bool soundValue(int c, std::string_view v) {
    if (isRealCode(c)) {
        double d = 0;
        if (io::plainDecimal(v, d)) return true;
        auto r = std::from_chars(v.data(), v.data() + v.size(), d);
        return !v.empty() && r.ec == std::errc() && r.ptr == v.data() + v.size() && limits::number(d);
    }
    if (isIntegerCode(c)) {
        long i = 0;
        auto r = std::from_chars(v.data(), v.data() + v.size(), i);
        return !v.empty() && r.ec == std::errc() && r.ptr == v.data() + v.size();
    }
    if (isHandleCode(c)) {
        if (v.empty() || v.size() > 16) return false;
        return std::all_of(v.begin(), v.end(),
                           [](char ch) { return std::isxdigit(static_cast<unsigned char>(ch)); });
    }
    return std::all_of(v.begin(), v.end(), [](char ch) { return static_cast<unsigned char>(ch) < 0x80; });
}

// PAIRS of a record as kept: texts in UTF-8, other values trimmed; false
// when one is not sound (a text too long for a line, written in CODEPAGE).
// The handle (5) and comments go.
bool keptPairs(const std::vector<io::Pair>& record, const ObjectReader::Text& text,
               const std::string& codePage, std::vector<std::pair<int, std::string>>& pairs) {
    bool sound = true;
    for (auto& p : record) {
        const int c = p.code;
        if (c == 5 || c == 999) continue;
        if (c < 1 || c > 1071) {
            sound = false;
            continue;
        }
        if (isObjectText(c)) {
            pairs.push_back({c, text(p)});
            sound = sound && fitsLine(pairs.back().second, codePage);
        } else {
            std::string_view v = io::trim(p.value);
            sound = sound && soundValue(c, v);
            pairs.push_back({c, std::string(v)});
        }
    }
    return sound;
}

bool isDictionary(const std::string& type) { return type == "DICTIONARY" || type == "ACDBDICTIONARYWDFLT"; }

// Objects the writer makes anew (an image's reactor, one for each image
// written): neither kept nor told as dropped, and links to them go quietly.
bool isRemade(const std::string& type) { return type == "IMAGEDEF_REACTOR"; }

}  // namespace

void ObjectReader::add(std::string_view type, const std::vector<io::Pair>& record, const Text& text) {
    Raw o;
    o.type = std::string(type);
    for (auto& p : record)
        if (p.code == 5) {
            o.handle = std::string(io::trim(p.value));
            break;
        }
    // Beyond what a drawing keeps, the object is not kept: told as dropped
    // by its kind alone.
    if (raw_.size() >= limits::kMostKeptObjects || pairs_ + record.size() > limits::kMostKeptObjectPairs) {
        o.sound = false;
        raw_.push_back(std::move(o));
        return;
    }
    o.sound = soundValue(0, o.type) && keptPairs(record, text, codePage_, o.pairs);
    pairs_ += o.pairs.size();
    // Its owner: the first 330 outside a 102 group.
    bool inGroup = false;
    for (auto& [c, v] : o.pairs) {
        if (c == 102) inGroup = !v.empty() && v[0] == '{';
        if (c == 330 && !inGroup) {
            o.owner = v;
            break;
        }
    }
    raw_.push_back(std::move(o));
}

void ObjectReader::addClass(const std::vector<io::Pair>& record, const Text& text) {
    if (classes_.size() >= limits::kMostKeptClasses) return;
    std::vector<std::pair<int, std::string>> pairs;
    std::vector<io::Pair> own;
    // A class's instance count (91) came after the version the host writes.
    for (auto& p : record)
        if (p.code != 91) own.push_back(p);
    if (keptPairs(own, text, codePage_, pairs)) classes_.push_back(std::move(pairs));
}

void ObjectReader::finish(Document::State& s, const std::string& root, const Outside& outside,
                          const EntityKind& entityKind, std::map<std::string, size_t>& lost) {
    if (raw_.empty()) return;
    host_.insert(root);
    std::unordered_map<std::string, uint32_t> byHandle;
    std::unordered_map<std::string, std::vector<uint32_t>> owned;  // owner's handle -> objects
    for (uint32_t i = 0; i < raw_.size(); ++i) {
        const Raw& o = raw_[i];
        if (!o.handle.empty()) byHandle.emplace(o.handle, i);
        if (o.sound && !o.owner.empty() && !host_.count(o.handle)) owned[o.owner].push_back(i);
    }
    std::vector<int64_t> place(raw_.size(), -1);
    std::vector<uint32_t> kept;
    auto keep = [&](uint32_t i) {
        const Raw& o = raw_[i];
        if (place[i] >= 0 || !o.sound || host_.count(o.handle) || isRemade(o.type) ||
            kept.size() >= limits::kMostKeptObjects)
            return false;
        place[i] = static_cast<int64_t>(kept.size());
        kept.push_back(i);
        return true;
    };
    // The root dictionary's entries: the host's own names win (its groups,
    // its layouts, the dictionaries of variables it keeps), and of one name
    // given twice the first.
    std::vector<std::pair<std::string, uint32_t>> rootEntries;
    if (auto r = byHandle.find(root); r != byHandle.end()) {
        const auto& pairs = raw_[r->second].pairs;
        for (size_t k = 0; k + 1 < pairs.size(); ++k) {
            if (pairs[k].first != 3 || (pairs[k + 1].first != 350 && pairs[k + 1].first != 360)) continue;
            const std::string& name = pairs[k].second;
            auto taken = [&](const std::string& n) { return sameName(n, name); };
            if (name.empty() || sameName(name, "ACAD_GROUP") || sameName(name, "ACAD_LAYOUT") ||
                std::any_of(hostNames_.begin(), hostNames_.end(), taken) ||
                std::any_of(rootEntries.begin(), rootEntries.end(), [&](auto& e) { return taken(e.first); }))
                continue;
            auto o = byHandle.find(pairs[k + 1].second);
            if (o != byHandle.end() && keep(o->second)) rootEntries.push_back({name, o->second});
        }
    }
    // The extension dictionaries of entities and table records, one an
    // owner (the first read).
    std::set<std::pair<KO::To, std::string>> records;
    std::set<const Entity*> entities;
    for (uint32_t i = 0; i < raw_.size(); ++i) {
        const Raw& o = raw_[i];
        KO::Link l;
        if (o.type != "DICTIONARY" || o.owner.empty() || o.owner == root || byHandle.count(o.owner) ||
            !outside(o.owner, l))
            continue;
        const bool first = l.to == KO::To::entity ? entities.insert(l.entity.lock().get()).second
                                                  : records.insert({l.to, upper(l.name)}).second;
        if (first) keep(i);
    }
    // What they own, and so on down. Some writers name no owners: a
    // dictionary's entry that names none is its dictionary's.
    for (size_t q = 0; q < kept.size(); ++q) {
        const Raw& o = raw_[kept[q]];
        if (o.handle.empty()) continue;
        if (auto c = owned.find(o.handle); c != owned.end())
            for (uint32_t i : c->second) keep(i);
        if (!isDictionary(o.type)) continue;
        for (size_t k = 0; k + 1 < o.pairs.size(); ++k) {
            if (o.pairs[k].first != 3 || (o.pairs[k + 1].first != 350 && o.pairs[k + 1].first != 360))
                continue;
            auto e = byHandle.find(o.pairs[k + 1].second);
            if (e != byHandle.end() && raw_[e->second].owner.empty() && keep(e->second))
                raw_[e->second].owner = o.handle;
        }
    }
    // Written in the order read.
    std::sort(kept.begin(), kept.end());
    for (size_t k = 0; k < kept.size(); ++k) {
        place[kept[k]] = static_cast<int64_t>(k);
        if (!raw_[kept[k]].handle.empty()) kept_.emplace(raw_[kept[k]].handle, static_cast<uint32_t>(k));
    }
    std::vector<bool> atRoot(raw_.size());
    for (auto& [name, i] : rootEntries) atRoot[i] = true;

    std::set<std::string> keptKinds;
    s.keptObjects.reserve(kept.size());
    for (uint32_t i : kept) {
        Raw& o = raw_[i];
        KO k;
        k.type = o.type;
        k.pairs = std::move(o.pairs);
        bool hasOwner = false, inGroup = false;
        for (auto& [c, v] : k.pairs) {
            if (c == 102) inGroup = !v.empty() && v[0] == '{';
            hasOwner = hasOwner || (c == 330 && !inGroup);
        }
        if (!hasOwner) {
            // Every object written names its owner: the dictionary that
            // holds it (the root's entries naming none are the root's).
            auto at = std::find_if(k.pairs.begin(), k.pairs.end(), [](auto& p) { return p.first == 100; });
            k.pairs.insert(at, {330, atRoot[i] || o.owner.empty() ? root : o.owner});
        }
        enum { none, reactors, extension, other } group = none;
        bool sawOwner = false;
        for (uint32_t n = 0; n < k.pairs.size(); ++n) {
            const auto& [c, v] = k.pairs[n];
            if (c == 102) {
                group = v.empty() || v[0] != '{'   ? none
                        : v == "{ACAD_REACTORS"    ? reactors
                        : v == "{ACAD_XDICTIONARY" ? extension
                                                   : other;
                continue;
            }
            if (!isLinkCode(c) || v == "0") continue;
            KO::Link l;
            l.pair = n;
            if (group == reactors)
                l.role = KO::Role::reactor;
            else if (group == extension)
                l.role = KO::Role::extension;
            else if (c == 330 && group == none && !sawOwner)
                l.role = KO::Role::owner;
            else if ((c == 350 || c == 360) && isDictionary(k.type) && n > 0 && k.pairs[n - 1].first == 3)
                l.role = KO::Role::entry;
            sawOwner = sawOwner || l.role == KO::Role::owner;
            if ((l.role == KO::Role::owner && atRoot[i]) || v == root) {
                l.to = KO::To::root;
            } else if (auto h = byHandle.find(v); h != byHandle.end()) {
                if (place[h->second] >= 0) {
                    l.to = KO::To::object;
                    l.object = static_cast<uint32_t>(place[h->second]);
                }
            } else if (!outside(v, l)) {
                l.to = KO::To::none;
            }
            const bool remade = l.to == KO::To::none && byHandle.count(v) && isRemade(raw_[byHandle[v]].type);
            if (l.to == KO::To::none && !remade) ++lost["(enlace de objeto)"];
            if (l.role == KO::Role::owner) k.owner = static_cast<uint32_t>(k.links.size());
            k.links.push_back(std::move(l));
        }
        keptKinds.insert(k.type);
        s.keptObjects.push_back(std::move(k));
    }
    // A dictionary holds what it owns: an entry naming an object another
    // owns (the root dictionary, or one of a ring of dictionaries that name
    // each other) would be written under an owner that is not its
    // dictionary. It goes, told as a link that goes.
    const size_t first = s.keptObjects.size() - kept.size();
    for (size_t d = first; d < s.keptObjects.size(); ++d) {
        KO& dict = s.keptObjects[d];
        if (!isDictionary(dict.type)) continue;
        for (KO::Link& l : dict.links) {
            if (l.role != KO::Role::entry || (l.to != KO::To::root && l.to != KO::To::object)) continue;
            bool owned = false;
            if (l.to == KO::To::object && first + l.object < s.keptObjects.size()) {
                const KO& o = s.keptObjects[first + l.object];
                owned = o.owner < o.links.size() && o.links[o.owner].role == KO::Role::owner &&
                        o.links[o.owner].to == KO::To::object && first + o.links[o.owner].object == d;
            }
            if (owned) continue;
            l.to = KO::To::none;
            ++lost["(enlace de objeto)"];
        }
    }
    for (auto& [name, i] : rootEntries) s.keptRoot.push_back({name, static_cast<uint32_t>(place[i])});
    // What is not kept is told by its kind; dictionaries hold others, told
    // themselves.
    for (uint32_t i = 0; i < raw_.size(); ++i)
        if (place[i] < 0 && !host_.count(raw_[i].handle) && !isDictionary(raw_[i].type) &&
            !isRemade(raw_[i].type))
            ++lost["OBJECTS/" + raw_[i].type];
    // The classes of the kinds kept, which other readers look up.
    for (auto& c : classes_) {
        std::string name;
        for (auto& [code, v] : c)
            if (code == 1) name = v;
        if (keptKinds.count(name) || (!name.empty() && entityKind(name)) ||
            (isRemade(name) && entityKind("IMAGE")))
            s.keptClasses.push_back(std::move(c));
    }
    raw_.clear();
}

// ------------------------------------------------------------ writing

const void* ObjectWriter::outside(const KO::Link& l) const {
    switch (l.to) {
        case KO::To::entity: {
            auto e = l.entity.lock();
            return e && !e->Erased() && e->Document() == &doc_ && !e->Handle().empty() ? e.get() : nullptr;
        }
        case KO::To::layer:
            return findLayer(doc_, l.name).get();
        case KO::To::linetype:
            return findLinetype(doc_, l.name).get();
        case KO::To::textStyle:
            return s_.textStyles.find(l.name).get();
        case KO::To::dimStyle:
            return s_.dimStyles.find(l.name).get();
        case KO::To::block:
            return findBlock(doc_, l.name).get();
        default:
            return nullptr;
    }
}

void ObjectWriter::number(Writer& w) {
    const auto& objects = s_.keptObjects;
    if (objects.empty()) return;
    // Whether each is written: its owner is. Owners are worked out up the
    // chain, each once.
    enum : uint8_t { unknown, walking, yes, no };
    std::vector<uint8_t> state(objects.size(), unknown);
    std::vector<uint32_t> chain;
    for (uint32_t i = 0; i < objects.size(); ++i) {
        uint32_t j = i;
        uint8_t found = unknown;
        while (found == unknown) {
            if (state[j] == yes || state[j] == no) {
                found = state[j];
                break;
            }
            if (state[j] == walking) {  // owned by what it owns: never written
                found = no;
                break;
            }
            state[j] = walking;
            chain.push_back(j);
            const KO& o = objects[j];
            if (o.owner >= o.links.size()) {
                found = no;
                break;
            }
            const KO::Link& l = o.links[o.owner];
            if (l.to == KO::To::object && l.object < objects.size()) {
                j = l.object;
                continue;
            }
            found = l.to == KO::To::root || outside(l) ? yes : no;
        }
        for (uint32_t k : chain) state[k] = found;
        chain.clear();
    }
    handles_.assign(objects.size(), {});
    for (uint32_t i = 0; i < objects.size(); ++i) {
        if (state[i] != yes) continue;
        handles_[i] = w.newHandle();
        // An entity's or table record's extension dictionary: its owner
        // names it.
        const KO::Link& l = objects[i].links[objects[i].owner];
        if (l.to != KO::To::object && l.to != KO::To::root)
            if (const void* owner = outside(l)) extensions_.emplace(owner, handles_[i]);
    }
}

void ObjectWriter::numberReactors(Writer& w) {
    auto image = [&](const EntityPtr& e) {
        auto k = dynamic_cast<const KeptEntity*>(e.get());
        if (!k || k->DxfName() != "IMAGE" || k->Handle().empty() || k->objectLinks().empty()) return;
        const uint32_t definition = k->objectLinks()[0].second;
        if (!handleOf(definition)) return;
        reactors_.push_back({definition, k->Handle(), w.newHandle()});
        reactorOf_.emplace(k, reactors_.back().handle);
    };
    if (s_.keptObjects.empty()) return;
    for (auto& e : s_.entities) image(e);
    for (auto& e : s_.paper) image(e);
    for (auto& l : s_.otherLayouts)
        for (auto& e : l->entities) image(e);
    for (auto& b : s_.blocks)
        for (auto& e : b->entities) image(e);
}

void ObjectWriter::rootEntries(std::vector<std::pair<std::string, std::string>>& out) const {
    for (auto& [name, i] : s_.keptRoot)
        if (i < handles_.size() && !handles_[i].empty()) out.push_back({name, handles_[i]});
}

const std::string* ObjectWriter::target(const KO::Link& l, const std::string& root,
                                        const Named& named) const {
    switch (l.to) {
        case KO::To::none:
            return nullptr;
        case KO::To::object:
            return l.object < handles_.size() && !handles_[l.object].empty() ? &handles_[l.object] : nullptr;
        case KO::To::root:
            return &root;
        case KO::To::entity: {
            auto e = static_cast<const Entity*>(outside(l));
            return e ? &e->Handle() : nullptr;
        }
        default:
            return named(l.to, l.name);
    }
}

void ObjectWriter::write(Writer& w, const std::string& root, const Named& named) const {
    const auto& objects = s_.keptObjects;
    for (size_t i = 0; i < handles_.size(); ++i) {
        if (handles_[i].empty()) continue;
        const KO& o = objects[i];
        w.pair(0, o.type);
        w.pair(5, handles_[i]);
        // A 102 group is written once something in it is: one whose links
        // all went goes whole.
        const std::string* open = nullptr;
        size_t next = 0;  // the next link among O.LINKS
        auto put = [&](int c, const std::string& v) {
            if (open) {
                w.text(102, *open);
                open = nullptr;
            }
            if (isObjectText(c))
                w.text(c, v);
            else
                w.pair(c, v);
        };
        // An image definition's reactors are the images written that show
        // it, in its group of reactors, or in one of its own.
        bool inReactors = false;
        auto imageReactors = [&]() {
            for (auto& r : reactors_)
                if (r.definition == i) put(330, r.handle);
        };
        if (o.type == "IMAGEDEF" &&
            std::none_of(o.pairs.begin(), o.pairs.end(),
                         [](auto& p) { return p.first == 102 && p.second == "{ACAD_REACTORS"; }) &&
            std::any_of(reactors_.begin(), reactors_.end(), [&](auto& r) { return r.definition == i; })) {
            w.text(102, "{ACAD_REACTORS");
            imageReactors();
            w.text(102, "}");
        }
        for (size_t n = 0; n < o.pairs.size(); ++n) {
            const auto& [c, v] = o.pairs[n];
            if (next < o.links.size() && o.links[next].pair == n) {
                const KO::Link& l = o.links[next++];
                const std::string* h = target(l, root, named);
                if (h)
                    put(c, *h);
                else if (l.role == KO::Role::plain || l.role == KO::Role::owner)
                    put(c, "0");
                continue;
            }
            // A dictionary's entry whose object is not written goes with
            // its name.
            if (c == 3 && next < o.links.size() && o.links[next].pair == n + 1 &&
                o.links[next].role == KO::Role::entry && !target(o.links[next], root, named))
                continue;
            if (c == 102 && !v.empty() && v[0] == '{') {
                open = &v;
                inReactors = v == "{ACAD_REACTORS";
                continue;
            }
            if (c == 102 && inReactors && o.type == "IMAGEDEF") imageReactors();
            if (c == 102) inReactors = false;
            if (c == 102 && open) {
                open = nullptr;
                continue;
            }
            put(c, v);
        }
    }
    // Each image's reactor, owned by its image.
    for (auto& r : reactors_) {
        w.pair(0, "IMAGEDEF_REACTOR");
        w.pair(5, r.handle);
        w.pair(330, r.image);
        w.pair(100, "AcDbRasterImageDefReactor");
        w.pair(90, 2);
        w.pair(330, r.image);
    }
}

}  // namespace acad::dxf

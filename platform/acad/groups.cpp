// Groups: named sets of entities; deleting a group never deletes its members.
#include "platform/acad/state.h"

namespace acad {

// Returns the members still alive: expired or erased entities are skipped. Count and Item see only
// this list, so a member's index shifts when one before it is erased.
std::vector<EntityPtr> Group::live() const {
    std::vector<EntityPtr> r;
    for (auto& w : items_)
        if (auto e = w.lock(); e && !e->Erased()) r.push_back(e);
    return r;
}
const std::string& Group::Name() const { return name_; }
void Group::AppendItems(const std::vector<EntityPtr>& items) {
    if (deleted_ || !doc_) throw Error("El grupo ha sido borrado");
    // All items are checked before any is added, so one bad item leaves the group as it was.
    for (auto& e : items) {
        if (!e || e->Erased() || e->Document() != doc_)
            throw Error("Objeto no válido para el grupo \"" + name_ + "\"");
    }
    // An item already in the group, or listed twice in this call, is added only once.
    for (auto& e : items) {
        bool dup = false;
        for (auto& w : items_)
            if (w.lock() == e) dup = true;
        if (!dup) items_.push_back(e);
    }
    doc_->MarkModified();
}
int Group::Count() const {
    if (deleted_) throw Error("El grupo ha sido borrado");
    return static_cast<int>(live().size());
}
EntityPtr Group::Item(int index) const {
    if (deleted_) throw Error("El grupo ha sido borrado");
    auto v = live();
    if (index < 0 || index >= static_cast<int>(v.size())) throw Error("Índice fuera de rango en el grupo");
    return v[index];
}
// Drops the group from its document's table and forgets its members without touching them; any
// later call on this object throws.
void Group::Delete() {
    if (deleted_ || !doc_) throw Error("El grupo ha sido borrado");
    doc_->state().groups.erase(this);
    deleted_ = true;
    items_.clear();
    doc_->MarkModified();
}

// Unlike the other tables, adding a name that exists is an error: a caller
// that makes a group under a name expects a new, empty group.
std::shared_ptr<Group> Groups::Add(const std::string& name) {
    // A taken name is reported before the name itself is checked.
    if (doc_->state().groups.contains(name)) throw Error("El grupo \"" + name + "\" ya existe");
    checkSymbolName(name, "grupo");
    auto g = std::make_shared<Group>();
    g->name_ = name;
    g->doc_ = doc_;
    doc_->state().groups.push_back(g);
    doc_->MarkModified();
    return g;
}
std::shared_ptr<Group> Groups::Item(int index) const {
    auto& v = doc_->state().groups;
    if (index < 0 || index >= static_cast<int>(v.size())) throw Error("Índice de grupo fuera de rango");
    return v[index];
}
std::shared_ptr<Group> Groups::Item(const std::string& name) const {
    // An empty pointer from find means no group has that name.
    if (auto g = doc_->state().groups.find(name)) return g;
    throw Error("El grupo \"" + name + "\" no existe");
}
int Groups::Count() const { return static_cast<int>(doc_->state().groups.size()); }

}  // namespace acad

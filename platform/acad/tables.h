// The members every named table shares (add or existing, item by name or
// index, count, walk), built once per table in that table's own file.
#pragma once

#include "platform/acad/limits.h"
#include "platform/acad/state.h"

namespace acad {

// What tells one table from another: the words of its messages ("capa",
// "La capa") and how a new record starts.
template <class R>
struct TableKind;

template <class R>
std::shared_ptr<R> Table<R>::Add(const std::string& name) {
    auto& records = doc_->state().template table<R>();
    if (auto r = records.find(name)) return r;
    checkSymbolName(name, TableKind<R>::noun);
    // As many records as a drawing file may hold, the tables together.
    const auto& s = doc_->state();
    if (s.layers.size() + s.linetypes.size() + s.textStyles.size() + s.dimStyles.size() >=
        limits::kMostTableRecords)
        throw Error(
            "El dibujo ya tiene tantas capas, tipos de línea y estilos como admite un archivo de dibujo",
            errors::kInvalidArgument);
    auto r = std::make_shared<R>();
    r->name_ = name;
    r->doc_ = doc_;
    TableKind<R>::start(*r, *doc_);
    records.push_back(r);
    doc_->MarkModified();
    return r;
}

template <class R>
std::shared_ptr<R> Table<R>::make(const std::string& name, acad::Document* doc) {
    auto r = std::make_shared<R>();
    r->name_ = name;
    r->doc_ = doc;
    return r;
}

template <class R>
std::shared_ptr<R> Table<R>::Item(const std::string& name) const {
    if (auto r = doc_->state().template table<R>().find(name)) return r;
    throw Error(std::string(TableKind<R>::the) + " \"" + name + "\" no existe");
}

template <class R>
std::shared_ptr<R> Table<R>::Item(int index) const {
    auto& records = doc_->state().template table<R>();
    if (index < 0 || index >= static_cast<int>(records.size()))
        throw Error(std::string("Índice de ") + TableKind<R>::noun + " fuera de rango");
    return records[static_cast<size_t>(index)];
}

template <class R>
int Table<R>::Count() const {
    return static_cast<int>(doc_->state().template table<R>().size());
}

template <class R>
typename std::vector<std::shared_ptr<R>>::const_iterator Table<R>::begin() const {
    return doc_->state().template table<R>().begin();
}

template <class R>
typename std::vector<std::shared_ptr<R>>::const_iterator Table<R>::end() const {
    return doc_->state().template table<R>().end();
}

}  // namespace acad

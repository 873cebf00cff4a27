// The dimension style table: each style keeps a copy of the DIM* variables.
#include "platform/acad/tables.h"

namespace acad {

template <>
struct TableKind<DimStyle> {
    static constexpr const char* noun = "estilo de cota";
    static constexpr const char* the = "El estilo de cota";
    // A new style takes the drawing's current dimension settings.
    static void start(DimStyle& d, Document& doc) { d.CopyFrom(doc); }
};
template class Table<DimStyle>;

const std::string& DimStyle::Name() const { return name_; }
void DimStyle::CopyFrom(const acad::Document& source) {
    vars_.clear();
    for (auto& [k, v] : source.state().vars)
        if (k.rfind("DIM", 0) == 0) vars_[k] = v;
    // The style now has the document's settings, and it has none other.
    kept_.clear();
    keptLinks_.clear();
    if (doc_) doc_->MarkModified();
}
const std::map<std::string, Variant>& DimStyle::Variables() const { return vars_; }
void DimStyle::readSettings(std::map<std::string, Variant> vars,
                            std::vector<std::pair<int, std::string>> kept) {
    vars_ = std::move(vars);
    kept_ = std::move(kept);
    keptLinks_.clear();
}
bool DimStyle::readLink(int code, const std::string& name) {
    if (keptLinks_.size() >= limits::kMostKeptSettings) return false;
    std::erase_if(keptLinks_, [code](auto& l) { return l.first == code; });
    keptLinks_.push_back({code, name});
    return true;
}

}  // namespace acad

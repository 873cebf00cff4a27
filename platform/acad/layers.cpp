// The layer table: each layer's colour and linetype.
#include "platform/acad/tables.h"

namespace acad {

template <>
struct TableKind<acad::Layer> {
    static constexpr const char* noun = "capa";
    static constexpr const char* the = "La capa";
    static void start(acad::Layer&, Document&) {}
};
template class Table<acad::Layer>;

const std::string& Layer::Name() const { return name_; }
int Layer::Color() const { return color_; }
void Layer::Color(int index) {
    // A layer has a real colour: neither by layer nor by block.
    if (index < 1 || index > 255) throw Error("Color no válido: " + std::to_string(index));
    color_ = index;
    if (doc_) doc_->MarkModified();
}
const std::string& Layer::Linetype() const { return linetype_; }
void Layer::Linetype(const std::string& name) {
    auto lt = doc_ ? findLinetype(*doc_, name) : nullptr;
    if (!lt || sameName(name, "ByLayer") || sameName(name, "ByBlock"))
        throw Error("El tipo de línea \"" + name + "\" no está cargado");
    linetype_ = lt->Name();
    if (doc_) doc_->MarkModified();
}

}  // namespace acad

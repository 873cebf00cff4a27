// The layer table: each layer's colour and linetype.
#include <algorithm>
#include <memory>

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
    // A true colour or a colour book's colour a drawing read gave the layer
    // would show, and be saved, instead of the colour set: it goes.
    if (const KeptProps* k = kept_.get()) {
        auto colour = [](const std::pair<int, std::string>& p) { return p.first == 420 || p.first == 430; };
        if (std::any_of(k->props.begin(), k->props.end(), colour)) {
            auto rest = std::make_shared<KeptProps>(*k);
            std::erase_if(rest->props, colour);
            kept_ = std::move(rest);
        }
    }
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

// The text style table: each style's font file, height and width factor.
#include <cmath>

#include "platform/acad/dxf_writer.h"
#include "platform/acad/tables.h"

namespace acad {

// Supplies the words that Table<TextStyle> uses in its messages; start() does nothing, so a new
// style keeps its members' defaults.
template <>
struct TableKind<TextStyle> {
    static constexpr const char* noun = "estilo de texto";
    static constexpr const char* the = "El estilo de texto";
    static void start(TextStyle&, Document&) {}
};
// Builds Table<TextStyle>'s shared members from tables.h in this file.
template class Table<TextStyle>;

const std::string& TextStyle::Name() const { return name_; }
const std::string& TextStyle::fontFile() const { return font_; }
void TextStyle::fontFile(const std::string& f) {
    // Each setter refuses the value before storing it, and marks the document modified only when
    // doc_ is set.
    if (!dxf::fitsLine(f, doc_)) refuseLongText();
    font_ = f;
    if (doc_) doc_->MarkModified();
}
double TextStyle::Height() const { return height_; }
void TextStyle::Height(double h) {
    if (!limits::width(h)) throw Error("Altura de texto no válida");
    height_ = h;
    if (doc_) doc_->MarkModified();
}
double TextStyle::Width() const { return width_; }
void TextStyle::Width(double w) {
    if (!limits::size(w)) throw Error("Factor de anchura no válido");
    width_ = w;
    if (doc_) doc_->MarkModified();
}

}  // namespace acad

// Document, its tables and system variables, the application and its registry.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <mutex>
#include <sstream>

#include "platform/acad/geometry.h"
#include "platform/acad/state.h"

namespace acad {

// Case folding for names: ASCII and the accented Latin-1 letters (Ñ = ñ).
static std::u32string foldName(const std::string& s) {
    std::u32string r;
    r.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        auto b = static_cast<unsigned char>(s[i]);
        char32_t c = b;
        if (b >= 0xC0 && b < 0xE0 && i + 1 < s.size() &&
            (static_cast<unsigned char>(s[i + 1]) & 0xC0) == 0x80) {
            c = ((b & 0x1F) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3F);
            i += 2;
        } else {
            ++i;
        }
        if (c >= 'A' && c <= 'Z')
            c += 32;
        else if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
            c += 32;
        r += c;
    }
    return r;
}

bool sameName(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    if (a == b) return true;
    return foldName(a) == foldName(b);
}

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

double numberOf(const Variant& v, double fallback) {
    if (auto i = std::get_if<int16_t>(&v)) return *i;
    if (auto d = std::get_if<double>(&v)) return *d;
    return fallback;
}

double docNumber(const Document& doc, const std::string& name, double fallback) {
    auto it = doc.state().vars.find(name);
    return it == doc.state().vars.end() ? fallback : numberOf(it->second, fallback);
}

std::string docText(const Document& doc, const std::string& name, const std::string& fallback) {
    auto it = doc.state().vars.find(name);
    if (it == doc.state().vars.end()) return fallback;
    if (auto s = std::get_if<std::string>(&it->second)) return *s;
    return fallback;
}

template <class T>
static std::shared_ptr<T> findNamed(const std::vector<std::shared_ptr<T>>& v, const std::string& name) {
    for (auto& x : v)
        if (sameName(x->Name(), name)) return x;
    return nullptr;
}

std::shared_ptr<BlockDefinition> findBlock(const Document& doc, const std::string& name) {
    for (auto& b : doc.state().blocks)
        if (sameName(b->name, name)) return b;
    return nullptr;
}
std::shared_ptr<LinetypeRecord> findLinetype(const Document& doc, const std::string& name) {
    return findNamed(doc.state().linetypes, name);
}
std::shared_ptr<acad::Layer> findLayer(const Document& doc, const std::string& name) {
    return findNamed(doc.state().layers, name);
}

// ---------------------------------------------------------------- variables

std::map<std::string, Variant> defaultVariables() {
    using I = int16_t;
    // Metric defaults of a new drawing; the set-ups overwrite most of them.
    return {
        {"LTSCALE", 1.0},
        {"DIMTXSTY", std::string("Standard")},
        {"DIMSCALE", 1.0},
        {"DIMEXO", 0.625},
        {"DIMEXE", 1.25},
        {"DIMTSZ", 0.0},
        {"DIMASZ", 2.5},
        {"DIMTXT", 2.5},
        {"DIMCLRD", I(0)},
        {"DIMCLRE", I(0)},
        {"DIMCLRT", I(0)},
        {"DIMCEN", 2.5},
        {"DIMDLI", 3.75},
        {"DIMGAP", 0.625},
        {"DIMLIM", I(0)},
        {"DIMTAD", I(1)},
        {"DIMTIH", I(0)},
        {"DIMTIX", I(0)},
        {"DIMJUST", I(0)},
        {"DIMTOFL", I(1)},
        {"DIMTOH", I(0)},
        {"DIMFIT", I(3)},
        {"DIMUNIT", I(2)},
        {"DIMLUNIT", I(2)},
        {"DIMAUNIT", I(0)},
        {"DIMADEC", I(0)},
        {"DIMDEC", I(2)},
        {"DIMSE1", I(0)},
        {"DIMSE2", I(0)},
        {"DIMSD1", I(0)},
        {"DIMSD2", I(0)},
        {"DIMRND", 0.0},
        {"DIMLFAC", 1.0},
        {"DIMZIN", I(8)},
        {"DIMDLE", 0.0},
        {"DIMTOL", I(0)},
        {"DIMTVP", 0.0},
        {"DIMDSEP", std::string(",")},
        {"DIMPOST", std::string("")},
        {"AUNITS", I(0)},
        {"AUPREC", I(0)},
        {"LUNITS", I(2)},
        {"LUPREC", I(4)},
        {"DRAGMODE", I(2)},
        {"MIRRTEXT", I(0)},
        {"CHAMFERA", 0.0},
        {"CHAMFERB", 0.0},
        {"OSMODE", I(4133)},
        {"ORTHOMODE", I(0)},
        {"INSUNITS", I(4)},
        {"MEASUREMENT", I(1)},
        {"TEXTSIZE", 2.5},
        {"PDMODE", I(0)},
        {"PDSIZE", 0.0},
        {"CMDECHO", I(1)},
        {"FILEDIA", I(1)},
        {"CELTSCALE", 1.0},
        {"FILLMODE", I(1)},
        {"SNAPMODE", I(0)},
        {"GRIDMODE", I(0)},
        {"ANGBASE", 0.0},
        {"ANGDIR", I(0)},
        {"PLINEWID", 0.0},
    };
}

// ---------------------------------------------------------------- document

Document::Document() : s_(std::make_unique<State>()) {
    State& s = *s_;
    s.vars = defaultVariables();
    for (const char* n : {"ByBlock", "ByLayer", "Continuous"}) {
        auto lt = std::make_shared<LinetypeRecord>();
        lt->name_ = n;
        lt->description_ = std::string(n) == "Continuous" ? "Solid line" : "";
        s.linetypes.push_back(lt);
    }
    auto l0 = std::make_shared<acad::Layer>();
    l0->name_ = "0";
    l0->doc_ = this;
    s.layers.push_back(l0);
    s.activeLayer = l0;
    auto ts = std::make_shared<TextStyle>();
    ts->name_ = "Standard";
    ts->doc_ = this;
    s.textStyles.push_back(ts);
    s.activeTextStyle = ts;
    auto ds = std::make_shared<DimStyle>();
    ds->name_ = "Standard";
    ds->doc_ = this;
    ds->CopyFrom(*this);
    s.dimStyles.push_back(ds);
    s.activeDimStyle = ds;
    // A new drawing has nothing to save yet.
    savedRevision_ = revision_;
}

// Entities and records that callers may still hold once their drawing is
// gone (closed, or replaced by Open) refuse every call instead of reaching it.
static void orphan(Document::State& s) {
    auto cut = [](const EntityPtr& e) {
        EntityAccess::common(*e).doc = nullptr;
        EntityAccess::common(*e).erased = true;
    };
    for (auto& e : s.entities) cut(e);
    for (auto& b : s.blocks)
        for (auto& e : b->entities) cut(e);
    for (auto& l : s.layers) TableAccess::owner(*l) = nullptr;
    for (auto& t : s.textStyles) TableAccess::owner(*t) = nullptr;
    for (auto& d : s.dimStyles) TableAccess::owner(*d) = nullptr;
    for (auto& g : s.groups) TableAccess::orphan(*g);
}

Document::~Document() {
    if (s_) orphan(*s_);
}

acad::Application* Document::Application() const { return app_; }
acad::ModelSpace& Document::ModelSpace() { return modelSpace_; }
const acad::ModelSpace& Document::ModelSpace() const { return modelSpace_; }
acad::Layers& Document::Layers() { return layers_; }
acad::Linetypes& Document::Linetypes() { return linetypes_; }
acad::TextStyles& Document::TextStyles() { return textStyles_; }
acad::DimStyles& Document::DimStyles() { return dimStyles_; }
acad::Groups& Document::Groups() { return groups_; }
acad::Utility& Document::Utility() { return utility_; }

std::string Document::NewHandle() {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%lX", s_->nextHandle++);
    return buf;
}

std::shared_ptr<TextStyle> Document::ActiveTextStyle() const { return s_->activeTextStyle; }
void Document::ActiveTextStyle(const std::shared_ptr<TextStyle>& st) {
    if (!st || st->doc_ != this) throw Error("El estilo de texto no pertenece a este dibujo");
    s_->activeTextStyle = st;
    MarkModified();
}
std::shared_ptr<DimStyle> Document::ActiveDimStyle() const { return s_->activeDimStyle; }
void Document::ActiveDimStyle(const std::shared_ptr<DimStyle>& st) {
    if (!st || st->doc_ != this) throw Error("El estilo de cota no pertenece a este dibujo");
    s_->activeDimStyle = st;
    // Making a style current brings its settings into the drawing.
    for (auto& [k, v] : st->vars_) s_->vars[k] = v;
    MarkModified();
}
std::shared_ptr<acad::Layer> Document::ActiveLayer() const { return s_->activeLayer; }
void Document::ActiveLayer(const std::shared_ptr<acad::Layer>& l) {
    if (!l || l->doc_ != this) throw Error("La capa no pertenece a este dibujo");
    s_->activeLayer = l;
    MarkModified();
}

void Document::SetVariable(const std::string& name, const Variant& value) {
    std::string key = upper(name);
    if (key == "CLAYER") {
        auto s = std::get_if<std::string>(&value);
        if (!s) throw Error("Valor no válido para la variable CLAYER", -2147024809);
        auto l = findLayer(*this, *s);
        if (!l) throw Error("La capa \"" + *s + "\" no existe");
        ActiveLayer(l);
        return;
    }
    auto it = s_->vars.find(key);
    if (it == s_->vars.end()) throw Error("Variable de sistema desconocida: " + name, -2147024809);
    Variant v = value;
    if (key == "DIMTXSTY") {
        // The dimension text style must be one of the drawing's text styles.
        auto st = std::get_if<std::string>(&value);
        std::shared_ptr<TextStyle> found;
        if (st) found = findNamed(s_->textStyles, *st);
        if (!found) throw Error("El estilo de texto \"" + (st ? *st : std::string()) + "\" no existe", -2147024809);
        v = found->name_;
    }
    // Keep each variable's own type; numbers convert as Automation does.
    if (std::holds_alternative<std::string>(it->second) != std::holds_alternative<std::string>(value))
        throw Error("Valor no válido para la variable " + key, -2147024809);
    if (std::holds_alternative<int16_t>(it->second) && std::holds_alternative<double>(value)) {
        double d = std::get<double>(value);
        if (!std::isfinite(d) || d != std::round(d) || d < -32768 || d > 32767)
            throw Error("Valor no válido para la variable " + key, -2147024809);
        v = static_cast<int16_t>(d);
    } else if (std::holds_alternative<double>(it->second) && std::holds_alternative<int16_t>(value)) {
        v = static_cast<double>(std::get<int16_t>(value));
    } else if (auto d = std::get_if<double>(&value); d && !std::isfinite(*d)) {
        throw Error("Valor no válido para la variable " + key, -2147024809);
    }
    it->second = v;
    // The older DIMUNIT setting chooses the linear unit format too.
    if (key == "DIMUNIT") {
        int16_t u = std::get<int16_t>(v);
        if (u >= 1 && u <= 6) s_->vars["DIMLUNIT"] = u;
    }
    MarkModified();
}

Variant Document::GetVariable(const std::string& name) const {
    std::string key = upper(name);
    if (key == "CLAYER") return s_->activeLayer->name_;
    if (key == "TEXTSTYLE") return s_->activeTextStyle->name_;
    if (key == "DIMSTYLE") return s_->activeDimStyle->name_;
    auto it = s_->vars.find(key);
    if (it == s_->vars.end()) throw Error("Variable de sistema desconocida: " + name, -2147024809);
    return it->second;
}

const std::map<std::string, Variant>& Document::Variables() const { return s_->vars; }

void Document::Regen(int) {
    if (app_ && app_->onRegen) app_->onRegen();
}

void rebind(Document& doc) {
    auto& s = doc.state();
    for (auto& e : s.entities) EntityAccess::common(*e).doc = &doc;
    for (auto& b : s.blocks)
        for (auto& e : b->entities) EntityAccess::common(*e).doc = &doc;
    for (auto& l : s.layers) TableAccess::owner(*l) = &doc;
    for (auto& t : s.textStyles) TableAccess::owner(*t) = &doc;
    for (auto& d : s.dimStyles) TableAccess::owner(*d) = &doc;
    for (auto& g : s.groups) TableAccess::owner(*g) = &doc;
}

void Document::adopt(Document& other) {
    std::swap(s_, other.s_);
    rebind(*this);
    orphan(*other.s_);
    ++revision_;
}

void Document::Open(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && st.st_size > (static_cast<off_t>(1) << 30))
        throw Error("No se puede abrir \"" + path + "\": el archivo es demasiado grande", 0, "Open");
    std::string bytes = readFile(path);
    Document fresh;
    try {
        dxf::read(bytes, fresh);
    } catch (const Error& e) {
        throw Error("No se puede abrir \"" + path + "\": " + e.what(), e.Number(), "Open");
    } catch (const std::bad_alloc&) {
        throw Error("No se puede abrir \"" + path + "\": no hay memoria suficiente", 0, "Open");
    }
    adopt(fresh);
    s_->fullName = path;
    savedRevision_ = revision_;
}

void Document::SaveAs(const std::string& path) {
    std::string text = dxf::write(*this);
    std::string tmp = path + ".tmp" + std::to_string(::getpid());
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        if (!f) throw Error("No se puede escribir \"" + path + "\"", 0, "SaveAs");
        f.write(text.data(), static_cast<std::streamsize>(text.size()));
        f.flush();
        if (!f) {
            f.close();
            std::remove(tmp.c_str());
            throw Error("No se puede escribir \"" + path + "\"", 0, "SaveAs");
        }
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::remove(tmp.c_str());
        throw Error("No se puede guardar \"" + path + "\"", 0, "SaveAs");
    }
    s_->fullName = path;
    savedRevision_ = revision_;
}

const std::string& Document::FullName() const { return s_->fullName; }
bool Document::Saved() const { return savedRevision_ == revision_; }
unsigned long Document::Revision() const { return revision_; }

bool Document::Extents(Point& mn, Point& mx) const {
    bool any = false;
    for (auto& e : s_->entities) {
        Point a, b;
        if (!e->GetBoundingBox(a, b)) continue;
        geom::extendPoint(a, mn, mx, any);
        geom::extendPoint(b, mn, mx, any);
    }
    return any;
}

std::string readFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) throw Error("No se encuentra el archivo \"" + path + "\"", 0, "acad");
    std::ostringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// ---------------------------------------------------------------- layers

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

static void checkSymbolName(const std::string& name, const char* what) {
    if (name.empty() || name.size() > 255) throw Error(std::string("Nombre de ") + what + " no válido");
    for (unsigned char c : name)
        if (c < 32 || std::string("<>/\\\":;?*|,=`").find(static_cast<char>(c)) != std::string::npos)
            throw Error(std::string("Nombre de ") + what + " no válido: " + name);
}

std::shared_ptr<acad::Layer> Layers::Add(const std::string& name) {
    if (auto l = findLayer(*doc_, name)) return l;
    checkSymbolName(name, "capa");
    auto l = std::make_shared<acad::Layer>();
    l->name_ = name;
    l->doc_ = doc_;
    doc_->state().layers.push_back(l);
    doc_->MarkModified();
    return l;
}
std::shared_ptr<acad::Layer> Layers::Item(const std::string& name) const {
    if (auto l = findLayer(*doc_, name)) return l;
    throw Error("La capa \"" + name + "\" no existe");
}
std::shared_ptr<acad::Layer> Layers::Item(int index) const {
    auto& v = doc_->state().layers;
    if (index < 0 || index >= static_cast<int>(v.size())) throw Error("Índice de capa fuera de rango");
    return v[index];
}
int Layers::Count() const { return static_cast<int>(doc_->state().layers.size()); }

// ---------------------------------------------------------------- linetypes

const std::string& LinetypeRecord::Name() const { return name_; }
const std::string& LinetypeRecord::Description() const { return description_; }
const std::vector<double>& LinetypeRecord::Pattern() const { return pattern_; }
double LinetypeRecord::PatternLength() const {
    double t = 0;
    for (double d : pattern_) t += std::fabs(d);
    return t;
}

int Linetypes::Count() const { return static_cast<int>(doc_->state().linetypes.size()); }
std::shared_ptr<LinetypeRecord> Linetypes::Item(int index) const {
    auto& v = doc_->state().linetypes;
    if (index < 0 || index >= static_cast<int>(v.size()))
        throw Error("Índice de tipo de línea fuera de rango");
    return v[index];
}
std::shared_ptr<LinetypeRecord> Linetypes::Item(const std::string& name) const {
    if (auto l = findLinetype(*doc_, name)) return l;
    throw Error("El tipo de línea \"" + name + "\" no está cargado");
}

// ---------------------------------------------------------------- text styles

const std::string& TextStyle::Name() const { return name_; }
const std::string& TextStyle::fontFile() const { return font_; }
void TextStyle::fontFile(const std::string& f) {
    font_ = f;
    if (doc_) doc_->MarkModified();
}
double TextStyle::Height() const { return height_; }
void TextStyle::Height(double h) {
    if (!std::isfinite(h) || h < 0) throw Error("Altura de texto no válida");
    height_ = h;
    if (doc_) doc_->MarkModified();
}
double TextStyle::Width() const { return width_; }
void TextStyle::Width(double w) {
    if (!std::isfinite(w) || w <= 0) throw Error("Factor de anchura no válido");
    width_ = w;
    if (doc_) doc_->MarkModified();
}

std::shared_ptr<TextStyle> TextStyles::Add(const std::string& name) {
    if (auto t = findNamed(doc_->state().textStyles, name)) return t;
    checkSymbolName(name, "estilo de texto");
    auto t = std::make_shared<TextStyle>();
    t->name_ = name;
    t->doc_ = doc_;
    doc_->state().textStyles.push_back(t);
    doc_->MarkModified();
    return t;
}
std::shared_ptr<TextStyle> TextStyles::Item(const std::string& name) const {
    if (auto t = findNamed(doc_->state().textStyles, name)) return t;
    throw Error("El estilo de texto \"" + name + "\" no existe");
}
int TextStyles::Count() const { return static_cast<int>(doc_->state().textStyles.size()); }

// ---------------------------------------------------------------- dimension styles

const std::string& DimStyle::Name() const { return name_; }
void DimStyle::CopyFrom(const acad::Document& source) {
    vars_.clear();
    for (auto& [k, v] : source.state().vars)
        if (k.rfind("DIM", 0) == 0) vars_[k] = v;
    if (doc_) doc_->MarkModified();
}
const std::map<std::string, Variant>& DimStyle::Variables() const { return vars_; }

std::shared_ptr<DimStyle> DimStyles::Add(const std::string& name) {
    if (auto d = findNamed(doc_->state().dimStyles, name)) return d;
    checkSymbolName(name, "estilo de cota");
    auto d = std::make_shared<DimStyle>();
    d->name_ = name;
    d->doc_ = doc_;
    d->CopyFrom(*doc_);
    doc_->state().dimStyles.push_back(d);
    doc_->MarkModified();
    return d;
}
std::shared_ptr<DimStyle> DimStyles::Item(const std::string& name) const {
    if (auto d = findNamed(doc_->state().dimStyles, name)) return d;
    throw Error("El estilo de cota \"" + name + "\" no existe");
}
int DimStyles::Count() const { return static_cast<int>(doc_->state().dimStyles.size()); }

// ---------------------------------------------------------------- groups

std::vector<EntityPtr> Group::live() const {
    std::vector<EntityPtr> r;
    for (auto& w : items_)
        if (auto e = w.lock(); e && !e->Erased()) r.push_back(e);
    return r;
}
const std::string& Group::Name() const { return name_; }
void Group::AppendItems(const std::vector<EntityPtr>& items) {
    if (deleted_ || !doc_) throw Error("El grupo ha sido borrado");
    for (auto& e : items) {
        if (!e || e->Erased() || e->Document() != doc_)
            throw Error("Objeto no válido para el grupo \"" + name_ + "\"");
    }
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
void Group::Delete() {
    if (deleted_ || !doc_) throw Error("El grupo ha sido borrado");
    auto& g = doc_->state().groups;
    g.erase(std::remove_if(g.begin(), g.end(), [this](auto& p) { return p.get() == this; }), g.end());
    deleted_ = true;
    items_.clear();
    doc_->MarkModified();
}

std::shared_ptr<Group> Groups::Add(const std::string& name) {
    if (findNamed(doc_->state().groups, name)) throw Error("El grupo \"" + name + "\" ya existe");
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
    if (auto g = findNamed(doc_->state().groups, name)) return g;
    throw Error("El grupo \"" + name + "\" no existe");
}
int Groups::Count() const { return static_cast<int>(doc_->state().groups.size()); }

// ---------------------------------------------------------------- picks

static PickService* pickServiceOf(Document* doc) {
    auto app = doc->Application();
    auto svc = app ? app->GetPickService() : nullptr;
    if (!svc) throw Error("No hay ventana de dibujo para designar", -2147352567, "Utility");
    return svc;
}

void Utility::GetEntity(EntityPtr& entity, Point& pickedPoint, const std::string& prompt) {
    auto r = pickServiceOf(doc_)->PickEntity(*doc_, prompt);
    if (!r || !r->entity || r->entity->Erased())
        throw Error("Designación cancelada", -2147352567, "GetEntity");
    entity = r->entity;
    pickedPoint = r->point;
}

Point Utility::GetPoint(const std::string& prompt) {
    auto r = pickServiceOf(doc_)->PickPoint(*doc_, prompt);
    if (!r) throw Error("Designación cancelada", -2147352567, "GetPoint");
    return *r;
}

// ---------------------------------------------------------------- application

Application::Application() = default;
std::shared_ptr<acad::Document> Application::ActiveDocument() const {
    if (!doc_) throw Error("No hay ningún dibujo abierto", -2147352567, "Application");
    return doc_;
}
void Application::ActiveDocument(const std::shared_ptr<acad::Document>& doc) {
    doc_ = doc;
    if (doc) doc->attachApplication(this);
}
std::string Application::Version() const { return version_; }
void Application::Version(const std::string& v) { version_ = v; }
bool Application::Visible() const { return visible_; }
void Application::Visible(bool v) {
    visible_ = v;
    if (v && onVisible) onVisible();
}
void Application::ZoomAll() {
    ++zoomAllRequests;
    if (onZoomAll) onZoomAll();
}
void Application::SetPickService(PickService* service) { picks_ = service; }
PickService* Application::GetPickService() const { return picks_; }

namespace registry {
namespace {
std::mutex& mu() {
    static std::mutex m;
    return m;
}
std::map<std::string, std::shared_ptr<Application>>& table() {
    static std::map<std::string, std::shared_ptr<Application>> t;
    return t;
}
}  // namespace
void Register(const std::string& progId, const std::shared_ptr<Application>& app) {
    std::lock_guard<std::mutex> l(mu());
    table()[upper(progId)] = app;
}
void Unregister(const std::string& progId) {
    std::lock_guard<std::mutex> l(mu());
    table().erase(upper(progId));
}
void Clear() {
    std::lock_guard<std::mutex> l(mu());
    table().clear();
}
std::shared_ptr<Application> GetObject(const std::string& progId) {
    std::lock_guard<std::mutex> l(mu());
    auto it = table().find(upper(progId));
    if (it == table().end() || !it->second)
        throw Error("No hay ninguna aplicación en ejecución registrada como \"" + progId + "\"", 429,
                    "GetObject");
    return it->second;
}
}  // namespace registry

// ---------------------------------------------------------------- resources

static std::string& resourceFolder() {
    static std::string folder = [] {
        char buf[4096];
        ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
        if (n <= 0) return std::string(".");
        std::string p(buf, static_cast<size_t>(n));
        auto slash = p.rfind('/');
        return slash == std::string::npos ? std::string(".") : p.substr(0, slash);
    }();
    return folder;
}
void SetResourceFolder(const std::string& folder) { resourceFolder() = folder; }
const std::string& ResourceFolder() { return resourceFolder(); }

}  // namespace acad

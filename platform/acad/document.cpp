// Document, its tables and system variables, the application and its registry.
#include <dirent.h>
#include <fcntl.h>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <limits>
#include <mutex>
#include <sstream>
#include <system_error>

#include "platform/acad/dxf_writer.h"
#include "platform/acad/file_save.h"
#include "platform/acad/geometry.h"
#include "platform/acad/io/pool.h"
#include "platform/acad/state.h"

namespace acad {

// Case folding for names: ASCII and the accented Latin-1 letters (Ñ = ñ),
// whether written as two-byte UTF-8 or as single bytes. Bytes outside a
// two-byte sequence get keys of their own (above every character), and an
// over-long sequence (C0 AF for "/") is two such bytes, not a character.
std::u32string nameKey(const std::string& s) {
    std::u32string r;
    r.reserve(s.size());
    for (size_t i = 0; i < s.size();) r += names::nextKeyChar(s, i);
    return r;
}

bool sameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && names::KeyEqual()(a, b);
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

std::shared_ptr<BlockDefinition> findBlock(const Document& doc, const std::string& name) {
    return doc.state().blocks.find(name);
}
std::shared_ptr<LinetypeRecord> findLinetype(const Document& doc, const std::string& name) {
    return doc.state().linetypes.find(name);
}
std::shared_ptr<acad::Layer> findLayer(const Document& doc, const std::string& name) {
    return doc.state().layers.find(name);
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

void Document::orphan(State& s) {
    auto cut = [](const EntityPtr& e) {
        e->common_.doc = nullptr;
        e->common_.erased = true;
    };
    for (auto& e : s.entities) cut(e);
    for (auto& e : s.paper) cut(e);
    for (auto& l : s.otherLayouts)
        for (auto& e : l->entities) cut(e);
    for (auto& b : s.blocks)
        for (auto& e : b->entities) cut(e);
    for (auto& l : s.layers) l->doc_ = nullptr;
    for (auto& t : s.textStyles) t->doc_ = nullptr;
    for (auto& d : s.dimStyles) d->doc_ = nullptr;
    for (auto& g : s.groups) {
        g->doc_ = nullptr;
        g->deleted_ = true;
    }
}

namespace {

// A large drawing's memory goes back to the system once the drawing is gone
// (closed, or replaced by another opened) and no other has gone for a
// moment: the allocator would otherwise keep hundreds of megabytes for a
// drawing that is no longer there. Not at once: memory given back must be
// taken again, page by page, by the next drawing read (an open took three
// times as long right after it).
constexpr size_t kGiveBackFrom = 10000;
constexpr auto kGiveBackAfter = std::chrono::seconds(2);

void giveMemoryBackSoon() {
    static std::atomic<unsigned long> gone{0};
    static io::Later* later = new io::Later;  // never destroyed: its thread waits until the program ends
    const unsigned long mine = ++gone;
    later->run(
        [mine] {
            if (gone.load() == mine) ::malloc_trim(0);
        },
        std::chrono::steady_clock::now() + kGiveBackAfter);
}

}  // namespace

Document::~Document() {
    if (!s_) return;
    const bool large = s_->entities.size() >= kGiveBackFrom;
    orphan(*s_);
    s_.reset();
    if (large) giveMemoryBackSoon();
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

std::string Document::NewHandle() { return dxf::handleText(s_->nextHandle++); }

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
        if (!s) throw Error("Valor no válido para la variable CLAYER", errors::kInvalidArgument);
        auto l = findLayer(*this, *s);
        if (!l) throw Error("La capa \"" + *s + "\" no existe");
        ActiveLayer(l);
        return;
    }
    auto it = s_->vars.find(key);
    if (it == s_->vars.end())
        throw Error("Variable de sistema desconocida: " + name, errors::kInvalidArgument);
    Variant v = value;
    if (key == "DIMTXSTY") {
        // The dimension text style must be one of the drawing's text styles.
        auto st = std::get_if<std::string>(&value);
        std::shared_ptr<TextStyle> found;
        if (st) found = s_->textStyles.find(*st);
        if (!found)
            throw Error("El estilo de texto \"" + (st ? *st : std::string()) + "\" no existe",
                        errors::kInvalidArgument);
        v = found->name_;
    }
    // Keep each variable's own type; numbers convert as Automation does.
    if (std::holds_alternative<std::string>(it->second) != std::holds_alternative<std::string>(value))
        throw Error("Valor no válido para la variable " + key, errors::kInvalidArgument);
    if (auto t = std::get_if<std::string>(&v); t && !dxf::fitsLine(*t, this)) refuseLongText();
    if (std::holds_alternative<int16_t>(it->second) && std::holds_alternative<double>(value)) {
        double d = std::get<double>(value);
        if (!std::isfinite(d) || d != std::round(d) || d < -32768 || d > 32767)
            throw Error("Valor no válido para la variable " + key, errors::kInvalidArgument);
        v = static_cast<int16_t>(d);
    } else if (std::holds_alternative<double>(it->second) && std::holds_alternative<int16_t>(value)) {
        v = static_cast<double>(std::get<int16_t>(value));
    } else if (auto d = std::get_if<double>(&value); d && !limits::coordinate(*d)) {
        // What a drawing file holds, with room for what is drawn from it.
        throw Error("Valor no válido para la variable " + key, errors::kInvalidArgument);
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
    if (it == s_->vars.end())
        throw Error("Variable de sistema desconocida: " + name, errors::kInvalidArgument);
    return it->second;
}

const std::map<std::string, Variant>& Document::Variables() const { return s_->vars; }

void Document::Regen(int) {
    if (app_ && app_->onRegen) app_->onRegen();
}

void Document::rebind() {
    auto& s = *s_;
    for (auto& e : s.entities) e->common_.doc = this;
    for (auto& e : s.paper) e->common_.doc = this;
    for (auto& l : s.otherLayouts)
        for (auto& e : l->entities) e->common_.doc = this;
    for (auto& b : s.blocks)
        for (auto& e : b->entities) e->common_.doc = this;
    for (auto& l : s.layers) l->doc_ = this;
    for (auto& t : s.textStyles) t->doc_ = this;
    for (auto& d : s.dimStyles) d->doc_ = this;
    for (auto& g : s.groups) g->doc_ = this;
}

void Document::adopt(Document& other) {
    std::swap(s_, other.s_);
    rebind();
    orphan(*other.s_);
    ++revision_;
}

namespace {
// Whether the file at PATH reads as a whole drawing: a copy a stopped save
// left is named as complete only then.
bool readsWhole(const std::string& path) {
    try {
        Document scratch;
        dxf::readFile(path, scratch);
        return true;
    } catch (...) {
        return false;
    }
}

// A drawing that cannot be read may be one whose save was stopped while it
// rewrote the file in place: the complete drawing that save left beside it
// is named, so that the user's work is not taken for lost.
std::string withCompleteCopy(const std::string& message, const std::string& path) {
    const std::string copy = files::completeCopyOf(path, readsWhole);
    if (copy.empty()) return message;
    return message + "\nUn guardado que no terminó dejó junto a él el dibujo completo: \"" + copy + "\"";
}

// The file PATH opened and held shared for as long as the drawing is being
// opened: another copy of the program saving it waits, and this waits for
// one saving it. -1 when it cannot be opened (the reader then says why).
struct Held {
    int fd = -1;
    ~Held() {
        if (fd >= 0) ::close(fd);
    }
};
// Opened alone, to look at (not held).
bool openToLook(Held& held, const std::string& path) {
    held.fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat st {};
    return held.fd >= 0 && ::fstat(held.fd, &st) == 0 && S_ISREG(st.st_mode);
}
void holdToOpen(Held& held, const std::string& path) {
    if (!openToLook(held, path)) return;
    if (files::holdFile(held.fd, true, path) != 0)
        throw Error("No se puede abrir \"" + path + "\": " + files::kBusy, 0, "Open");
}

// The first bytes of the file held, where a stopped save's mark would be.
std::string headOf(const Held& held) {
    if (held.fd < 0) return {};
    std::string head(files::kMarkMost, '\0');
    struct stat st {};
    const ssize_t n = ::fstat(held.fd, &st) == 0 && S_ISREG(st.st_mode)
                          ? ::pread(held.fd, head.data(), head.size(), 0)
                          : -1;
    head.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return head;
}

// A file a save left marked, stopped while it rewrote the file in place, is
// refused before it is read, whatever name it is opened by, naming the
// complete drawing.
void refuseUnfinishedSave(const Held& held, const std::string& path) {
    const std::string why = files::unfinishedSave(headOf(held), path, readsWhole);
    if (!why.empty()) throw Error("No se puede abrir \"" + path + "\": " + why, errors::kBadDrawing, "Open");
}

// Reads PATH into DOC, each failure said as opening PATH.
void readToOpen(const std::string& path, Document& doc) {
    try {
        dxf::readFile(path, doc);
    } catch (const dxf::FileError& e) {
        throw Error(withCompleteCopy(e.error.what(), path), e.error.Number(), "Open");
    } catch (const Error& e) {
        throw Error(withCompleteCopy("No se puede abrir \"" + path + "\": " + e.what(), path), e.Number(),
                    "Open");
    } catch (const std::bad_alloc&) {
        throw Error("No se puede abrir \"" + path + "\": no hay memoria suficiente", 0, "Open");
    }
}
}  // namespace

void Document::Open(const std::string& path) {
    Held held;
    holdToOpen(held, path);
    refuseUnfinishedSave(held, path);
    Document fresh;
    readToOpen(path, fresh);
    adopt(fresh);
    s_->fullName = path;
    s_->copyBeside = files::copyBeside(path, readsWhole);
    savedRevision_ = revision_;
}

std::string Document::UnfinishedSaveText() const {
    if (!s_->copyBeside) return {};
    const files::CopyBeside& copy = *s_->copyBeside;
    struct tm t {};
    char when[64] = "";
    if (::localtime_r(&copy.when.tv_sec, &t)) std::strftime(when, sizeof when, "%d/%m/%Y a las %H:%M:%S", &t);
    using Age = files::CopyBeside::Age;
    const std::string age = copy.age == Age::kNewer   ? " más reciente que este, guardado el "
                            : copy.age == Age::kOlder ? " más antiguo que este, guardado el "
                                                      : ", guardado a la vez que este, el ";
    return "Un guardado que no terminó dejó junto a este dibujo otro completo" + age + when + ": \"" +
           copy.path + "\"";
}

std::string Document::CompleteDrawingFor(const std::string& path, const std::string& refusal) {
    // Not held: the refusal was said already, and this names no more than
    // it named; nor waits again for a copy of the program that kept the
    // file too long.
    Held held;
    openToLook(held, path);
    const std::string head = headOf(held);
    const std::string copy = !files::unfinishedSave(head).empty() ? files::copyMarked(head, path, readsWhole)
                                                                  : files::completeCopyOf(path, readsWhole);
    if (copy.empty() || (!refusal.empty() && refusal.find("\"" + copy + "\"") == std::string::npos))
        return {};
    return copy;
}

void Document::OpenCopyAs(const std::string& copy, const std::string& path) {
    Document fresh;
    readToOpen(copy, fresh);
    adopt(fresh);
    // The file's drawing in the file's name, not saved there yet.
    s_->fullName = path;
    s_->copyOpened = copy;
    s_->copyBeside.reset();
    savedRevision_ = revision_ - 1;
}

void Document::OpenCopyBeside() {
    if (!s_->copyBeside) throw Error("No hay otro dibujo junto a este", 0, "Open");
    OpenCopyAs(s_->copyBeside->path, s_->fullName);
}

void Document::RemoveCopyBeside() {
    if (!s_->copyBeside) return;
    const std::string copy = s_->copyBeside->path;
    if (!files::removeCopy(copy) && errno != ENOENT)
        throw Error("No se puede eliminar \"" + copy + "\": " + files::reason(errno), 0, "Open");
    s_->copyBeside.reset();
}

// The drawing is written straight to the file (its text is never held whole
// in memory), and the file is on the disk, under its name, when the save
// returns; see files::save.
void Document::SaveAs(const std::string& path) {
    files::save(path, [this](int fd) { dxf::writeFile(*this, fd); });
    // A copy opened in place of the file's drawing is now saved as it.
    if (!s_->copyOpened.empty() && path == s_->fullName) files::removeCopy(s_->copyOpened);
    s_->copyOpened.clear();
    s_->fullName = path;
    savedRevision_ = revision_;
    s_->dropped.clear();  // the file saved holds what the drawing holds
    s_->copyBeside.reset();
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

// Only regular files are read: a device would never end and a pipe could
// block the program; a folder is named as one.
int openToRead(const std::string& path, size_t& size) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        struct stat st {};
        if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
            throw Error("No se puede abrir \"" + path + "\": es una carpeta, no un archivo", 0, "acad");
        if (errno == ENOENT || errno == ENOTDIR)
            throw Error("No se encuentra el archivo \"" + path + "\"", errors::kFileNotFound, "acad");
        throw Error("No se puede abrir \"" + path + "\": " + std::strerror(errno), 0, "acad");
    }
    try {
        struct stat st {};
        if (::fstat(fd, &st) != 0) throw Error("No se puede abrir \"" + path + "\"", 0, "acad");
        if (S_ISDIR(st.st_mode))
            throw Error("No se puede abrir \"" + path + "\": es una carpeta, no un archivo", 0, "acad");
        if (!S_ISREG(st.st_mode))
            throw Error("No se puede abrir \"" + path +
                            "\": no es un archivo normal (dispositivo, tubería o similar)",
                        0, "acad");
        // Read while no other copy of the program saves it.
        if (files::holdFile(fd, true, path) != 0)
            throw Error("No se puede abrir \"" + path + "\": " + files::kBusy, 0, "acad");
        // Its size once held: a save may have changed it meanwhile.
        if (::fstat(fd, &st) != 0) throw Error("No se puede abrir \"" + path + "\"", 0, "acad");
        if (st.st_size > (static_cast<off_t>(1) << 30))
            throw Error("No se puede abrir \"" + path + "\": el archivo es demasiado grande", 0, "acad");
        size = static_cast<size_t>(st.st_size);
    } catch (...) {
        ::close(fd);
        throw;
    }
    return fd;
}

size_t readUpTo(int fd, char* out, size_t n, const std::string& path) {
    size_t done = 0;
    while (done < n) {
        ssize_t got = ::read(fd, out + done, n - done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throw Error("No se puede leer \"" + path + "\": " + std::strerror(errno), 0, "acad");
        if (got == 0) break;
        done += static_cast<size_t>(got);
    }
    return done;
}

std::string readFile(const std::string& path) {
    size_t size = 0;
    int fd = openToRead(path, size);
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    std::string bytes(size, '\0');
    bytes.resize(readUpTo(fd, bytes.data(), size, path));
    return bytes;
}

std::string findFileNoCase(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return path;
    auto slash = path.rfind('/');
    std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    DIR* d = ::opendir(dir.c_str());
    if (!d) return {};
    std::string found;
    while (dirent* ent = ::readdir(d)) {
        if (sameName(ent->d_name, name)) {
            found =
                (slash == std::string::npos ? std::string() : dir + (dir == "/" ? "" : "/")) + ent->d_name;
            break;
        }
    }
    ::closedir(d);
    return found;
}

void checkSymbolName(const std::string& name, const char* what) {
    // A leading "*" marks the anonymous records the drawing makes itself.
    if (name.empty() || !limits::nameLength(name) || name[0] == '*')
        throw Error(std::string("Nombre de ") + what + " no válido");
    for (unsigned char c : name)
        if (c < 32 || std::string("<>/\\\":;?*|,=`").find(static_cast<char>(c)) != std::string::npos)
            throw Error(std::string("Nombre de ") + what + " no válido: " + name);
}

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

// ---------------------------------------------------------------- picks

static PickService* pickServiceOf(Document* doc) {
    auto app = doc->Application();
    auto svc = app ? app->GetPickService() : nullptr;
    if (!svc) throw Error("No hay ventana de dibujo para designar", errors::kCallFailed, "Utility");
    return svc;
}

void Utility::GetEntity(EntityPtr& entity, Point& pickedPoint, const std::string& prompt) {
    auto r = pickServiceOf(doc_)->PickEntity(*doc_, prompt);
    if (!r || !r->entity || r->entity->Erased())
        throw Error("Designación cancelada", errors::kCallFailed, "GetEntity");
    entity = r->entity;
    pickedPoint = r->point;
}

Point Utility::GetPoint(const std::string& prompt) {
    auto r = pickServiceOf(doc_)->PickPoint(*doc_, prompt);
    if (!r) throw Error("Designación cancelada", errors::kCallFailed, "GetPoint");
    return *r;
}

// ---------------------------------------------------------------- application

Application::Application() = default;
std::shared_ptr<acad::Document> Application::ActiveDocument() const {
    if (!doc_) throw Error("No hay ningún dibujo abierto", errors::kCallFailed, "Application");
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
std::shared_ptr<Application> Find(const std::string& progId) {
    std::lock_guard<std::mutex> l(mu());
    auto it = table().find(upper(progId));
    return it == table().end() ? nullptr : it->second;
}
std::shared_ptr<Application> GetObject(const std::string& progId) {
    auto app = Find(progId);
    if (!app)
        throw Error("No hay ninguna aplicación en ejecución registrada como \"" + progId + "\"",
                    errors::kNoApplication, "GetObject");
    return app;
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

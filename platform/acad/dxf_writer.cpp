// DXF R2000 (AC1015) writer: fixed section order, one handle allocator,
// one "*D" geometry block per dimension.
#include "platform/acad/dxf_writer.h"

#include <fcntl.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <set>
#include <system_error>

#include "platform/acad/dxf_threads.h"
#include "platform/acad/geometry.h"
#include "platform/acad/io/file_sink.h"
#include "platform/acad/io/pool.h"
#include "platform/acad/io/real_text.h"
#include "platform/acad/kept_objects.h"
#include "platform/acad/nesting.h"
#include "platform/acad/state.h"

namespace acad::dxf {

std::string realText(double v) {
    char buf[64];
    return std::string(buf, io::realChars(v, buf));
}

bool isTextCode(int c) {
    return (c >= 1 && c <= 9) || (c >= 300 && c <= 309) || (c >= 410 && c <= 419) || (c >= 430 && c <= 439) ||
           (c >= 470 && c <= 479) || c == 999 || c == 1000 || c == 1001 || c == 1003;
}

namespace {
// Bytes handed on at a time: small enough to stay in the processor's cache
// between the formatting and the copy to the file.
constexpr size_t kChunk = 1 << 17;
}  // namespace

Writer::Writer(const Document& d, unsigned long firstHandle) : Writer(d, firstHandle, &Writer::keep, this) {}
Writer::Writer(const Document& d, unsigned long firstHandle, Sink sink, void* context)
    : doc(d), next(firstHandle), buf_(new char[kChunk]), size_(kChunk), sink_(sink), context_(context) {}

void Writer::keep(void* self, const char* bytes, size_t count) {
    static_cast<Writer*>(self)->kept_.append(bytes, count);
}

namespace {

// The four bytes of every code below 1000 with its line end, right-aligned
// in three columns as most writers do.
struct CodeTexts {
    char text[1000][4];
    CodeTexts() {
        for (int c = 0; c < 1000; ++c) {
            text[c][0] = c >= 100 ? static_cast<char>('0' + c / 100) : ' ';
            text[c][1] = c >= 10 ? static_cast<char>('0' + c / 10 % 10) : ' ';
            text[c][2] = static_cast<char>('0' + c % 10);
            text[c][3] = '\n';
        }
    }
};
const CodeTexts kCodes;

// Code C and its line end at P; returns the end.
char* putCode(char* p, int c) {
    if (c >= 0 && c < 1000) {
        std::memcpy(p, kCodes.text[c], 4);
        return p + 4;
    }
    char buf[16];
    char* end = std::to_chars(buf, buf + sizeof buf, c).ptr;
    for (auto n = end - buf; n < 3; ++n) *p++ = ' ';
    p = std::copy(buf, end, p);
    *p++ = '\n';
    return p;
}

}  // namespace

void Writer::makeRoom(size_t n) {
    flush();
    if (n > size_) {  // one value longer than a chunk
        buf_.reset(new char[n]);
        size_ = n;
    }
}
void Writer::flush() {
    if (used_ == 0) return;
    sink_(context_, buf_.get(), used_);
    used_ = 0;
}
void Writer::put(std::string_view bytes) {
    flush();
    if (!bytes.empty()) sink_(context_, bytes.data(), bytes.size());
}
std::string Writer::take() {
    flush();
    return std::move(kept_);
}

void Writer::code(int c) { commit(putCode(room(24), c)); }
namespace {

constexpr uint64_t kOnes = 0x0101010101010101ULL, kHigh = 0x8080808080808080ULL;

// Whether a word of eight or four bytes holds one below 0x20 (bytes of 0x80
// and up are never taken for one).
bool holdsControl(uint64_t word) { return (((word - 0x20 * kOnes) & ~word) & kHigh) != 0; }
bool holdsControl(uint32_t word) { return ((word - 0x20202020u) & ~word & 0x80808080u) != 0; }

// Copies the N bytes at S (one word's width to two) to P as two words that
// overlap; whether either holds a control character.
template <class Word>
bool putTwoWords(char* p, const char* s, size_t n) {
    Word a, b;
    std::memcpy(&a, s, sizeof a);
    std::memcpy(&b, s + n - sizeof b, sizeof b);
    std::memcpy(p, &a, sizeof a);
    std::memcpy(p + n - sizeof b, &b, sizeof b);
    return holdsControl(a) || holdsControl(b);
}

// V at P, each control character but the tab made a space: a value never
// spans lines nor holds other control characters (vertical tab, form
// feed...), which readers refuse. Values are looked at a word at a time,
// short ones (most) as two words that overlap, copied as they are looked
// at; only a value that has one is gone through byte by byte. Returns the
// end.
char* putValue(char* p, std::string_view v) {
    const size_t n = v.size();
    const char* s = v.data();
    bool control = false;
    if (n > 16) {
        std::memcpy(p, s, n);
        uint64_t word;
        for (size_t k = 0; k + 8 <= n; k += 8) {
            std::memcpy(&word, p + k, 8);
            control |= holdsControl(word);
        }
        std::memcpy(&word, p + n - 8, 8);
        control |= holdsControl(word);
    } else if (n >= 8) {
        control = putTwoWords<uint64_t>(p, s, n);
    } else if (n >= 4) {
        control = putTwoWords<uint32_t>(p, s, n);
    } else {
        for (size_t i = 0; i < n; ++i) {
            p[i] = s[i];
            control |= static_cast<unsigned char>(s[i]) < 0x20;
        }
    }
    if (control)
        for (size_t i = 0; i < n; ++i) {
            auto ch = static_cast<unsigned char>(p[i]);
            if (ch < 0x20 && ch != '\t') p[i] = ' ';
        }
    return p + n;
}

// Whether TEXT is plain ASCII, looked at eight bytes at a time.
bool isAscii(const std::string& text) {
    const size_t n = text.size();
    size_t k = 0;
    for (; k + 8 <= n; k += 8) {
        uint64_t word;
        std::memcpy(&word, text.data() + k, 8);
        if (word & kHigh) return false;
    }
    for (; k < n; ++k)
        if (static_cast<unsigned char>(text[k]) >= 0x80) return false;
    return true;
}

}  // namespace

// What the reader would refuse is never written: the save fails instead.
[[noreturn]] static void refuseValue(int c, const char* what) {
    throw Error(std::string("El dibujo tiene ") + what + " (código " + std::to_string(c) + ")", 0, "SaveAs");
}
void Writer::pair(int c, std::string_view v) {
    if (v.size() > limits::kLongestLine) [[unlikely]]
        refuseValue(c, "un texto demasiado largo");
    char* p = putValue(putCode(room(v.size() + 24), c), v);
    *p++ = '\n';
    commit(p);
}
void Writer::text(int c, const std::string& utf8) {
    if (isAscii(utf8)) return pair(c, utf8);
    pair(c, encoded(utf8));
}
bool Writer::otherCodePage() const { return !doc.state().codePage.empty(); }
std::string Writer::encoded(const std::string& utf8) {
    if (!otherCodePage() || isAscii(utf8)) return toCodePage(utf8);
    if (!codePage_) codePage_ = std::make_unique<CodePageWriter>(doc.state().codePage);
    return codePage_->fromUtf8(utf8);
}
std::string Writer::value(const std::string& utf8) {
    std::string v = encoded(utf8);
    for (char& ch : v)
        if (static_cast<unsigned char>(ch) < 0x20 && ch != '\t') ch = ' ';
    return v;
}
void Writer::pair(int c, int v) {
    char* p = putCode(room(48), c);
    p = std::to_chars(p, p + 24, v).ptr;
    *p++ = '\n';
    commit(p);
}
namespace {
// Texts of the reals each thread wrote last, by their bits: a drawing
// repeats its coordinates (grid lines, levels, sizes) far more often than it
// has new ones, and a real's text depends on its bits alone, so what one
// save wrote serves the next.
struct RealText {
    uint64_t bits = 0;
    uint8_t length = 0;  // 0: empty
    char text[31];
};
// 4,096 of them (160 KiB, within the processor's second cache): a large
// plan's coordinates fill a smaller table before they come round again.
constexpr int kRealTextBits = 12;
thread_local RealText realTexts[size_t{1} << kRealTextBits];
}  // namespace

void Writer::real(int c, double v) {
    if (!limits::number(v)) [[unlikely]]
        refuseValue(c, "un valor fuera de rango");
    char* p = putCode(room(64), c);
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    RealText& known = realTexts[(bits * 0x9E3779B97F4A7C15ULL) >> (64 - kRealTextBits)];
    if (known.length != 0 && known.bits == bits) {
        std::memcpy(p, known.text, sizeof known.text);  // whole: the room holds it
        p += known.length;
    } else {
        const size_t n = io::realChars(v, p);
        if (n <= sizeof known.text) {
            known.bits = bits;
            known.length = static_cast<uint8_t>(n);
            std::memcpy(known.text, p, sizeof known.text);  // whole: past the text is room
        }
        p += n;
    }
    *p++ = '\n';
    commit(p);
}
void Writer::point(int c, Point p, bool withZ) {
    real(c, p.x);
    real(c + 10, p.y);
    if (withZ) real(c + 20, p.z);
}
std::string handleText(unsigned long h) {
    char buf[20];
    char* end = buf + sizeof buf;
    char* p = end;
    do {
        *--p = "0123456789ABCDEF"[h & 15];
        h >>= 4;
    } while (h);
    return std::string(p, end);
}
bool fitsLine(const std::string& utf8, const std::string& codePage) {
    // Each byte of UTF-8 becomes at most seven written: a stray byte, or a
    // character of two bytes, one "\U+XXXX"; a character of four, the two
    // of its surrogate pair.
    if (utf8.size() <= limits::kLongestLine / 7) return true;
    if (isAscii(utf8)) return utf8.size() <= limits::kLongestLine;
    if (!codePage.empty()) {
        const CodePageWriter other(codePage);
        if (other.ready()) return other.fromUtf8(utf8).size() <= limits::kLongestLine;
    }
    return toCodePage(utf8).size() <= limits::kLongestLine;
}
bool fitsLine(const std::string& utf8, const Document* doc) {
    return fitsLine(utf8, doc ? doc->state().codePage : std::string());
}
std::string valueText(const std::string& utf8) {
    std::string v = toCodePage(utf8);
    for (char& ch : v)
        if (static_cast<unsigned char>(ch) < 0x20 && ch != '\t') ch = ' ';
    return v;
}
void Writer::pairNewHandle(int c) {
    char* p = putCode(room(40), c);
    char digits[20];
    int n = 0;
    for (unsigned long h = next++; n == 0 || h; h >>= 4) digits[n++] = "0123456789ABCDEF"[h & 15];
    while (n) *p++ = digits[--n];
    *p++ = '\n';
    commit(p);
}
std::string Writer::newHandle() {
    last_ = handleText(next++);
    return last_;
}
void Writer::head(const Entity& e, const char* type) {
    // A handle kept as read is written as any value; the others are new.
    if (e.common_.handle.empty())
        last_ = handleText(next++);
    else
        last_ = e.common_.handle;
    if (extensions) [[unlikely]] {
        if (auto x = extensions->find(&e); x != extensions->end())
            return headWithExtension(e, type, x->second);
    }
    // The type, the handle, the owner's and "AcDbEntity" in one go.
    const size_t typeLength = std::strlen(type);
    char* p = room(typeLength + last_.size() + owner.size() + 40);
    auto put = [&p](const char* bytes, size_t n) {
        std::memcpy(p, bytes, n);
        p += n;
    };
    put("  0\n", 4);
    put(type, typeLength);
    put("\n  5\n", 5);
    p = putValue(p, last_);
    put("\n330\n", 5);
    p = putValue(p, owner);
    put("\n100\nAcDbEntity\n", 16);
    commit(p);
    commonProperties(e);
}
void Writer::headWithExtension(const Entity& e, const char* type, const std::string& extension) {
    pair(0, type);
    pair(5, last_);
    pair(102, "{ACAD_XDICTIONARY");
    pair(360, extension);
    pair(102, "}");
    pair(330, owner);
    pair(100, "AcDbEntity");
    commonProperties(e);
}
void Writer::commonProperties(const Entity& e) {
    if (paper) pair(67, 1);
    text(8, e.common_.layer);
    if (e.common_.linetype != "ByLayer") text(6, e.common_.linetype);
    if (e.common_.color != acByLayer) pair(62, e.common_.color);
    if (e.common_.ltscale != 1) real(48, e.common_.ltscale);
    tail_ = nullptr;
    if (const KeptProps* k = e.common_.kept.get()) {
        kept(k->props);
        if (!k->xdata.empty()) tail_ = &k->xdata;
    }
}
void Writer::tail() {
    if (!tail_) return;
    const auto* x = tail_;
    tail_ = nullptr;
    kept(*x);
}
void Writer::kept(const std::vector<std::pair<int, std::string>>& pairs) {
    for (auto& [c, v] : pairs)
        if (isTextCode(c))
            text(c, v);
        else
            pair(c, v);
}

namespace {

const char* kDimReals[][2] = {{"DIMSCALE", "40"}, {"DIMASZ", "41"},  {"DIMEXO", "42"},   {"DIMDLI", "43"},
                              {"DIMEXE", "44"},   {"DIMRND", "45"},  {"DIMDLE", "46"},   {"DIMTXT", "140"},
                              {"DIMCEN", "141"},  {"DIMTSZ", "142"}, {"DIMLFAC", "144"}, {"DIMTVP", "145"},
                              {"DIMGAP", "147"}};
const char* kDimInts[][2] = {{"DIMTOL", "71"},    {"DIMLIM", "72"},   {"DIMTIH", "73"},   {"DIMTOH", "74"},
                             {"DIMSE1", "75"},    {"DIMSE2", "76"},   {"DIMTAD", "77"},   {"DIMZIN", "78"},
                             {"DIMTOFL", "172"},  {"DIMTIX", "174"},  {"DIMCLRD", "176"}, {"DIMCLRE", "177"},
                             {"DIMCLRT", "178"},  {"DIMADEC", "179"}, {"DIMDEC", "271"},  {"DIMAUNIT", "275"},
                             {"DIMLUNIT", "277"}, {"DIMJUST", "280"}, {"DIMSD1", "281"},  {"DIMSD2", "282"}};

double varNum(const std::map<std::string, Variant>& vars, const std::string& name, double fallback) {
    auto it = vars.find(name);
    return it == vars.end() ? fallback : numberOf(it->second, fallback);
}
std::string varText(const std::map<std::string, Variant>& vars, const std::string& name,
                    const std::string& fallback) {
    auto it = vars.find(name);
    if (it == vars.end()) return fallback;
    if (auto s = std::get_if<std::string>(&it->second)) return *s;
    return fallback;
}
int dimatfit(const std::map<std::string, Variant>& vars) {
    int fit = static_cast<int>(varNum(vars, "DIMFIT", 3));
    return fit >= 0 && fit <= 3 ? fit : 3;
}
int dsep(const std::map<std::string, Variant>& vars) {
    std::string s = varText(vars, "DIMDSEP", ",");
    return s.empty() ? '.' : static_cast<unsigned char>(s[0]);
}

void tableHead(Writer& w, const char* name, const std::string& handle, int count, bool dim = false) {
    w.pair(0, "TABLE");
    w.pair(2, name);
    w.pair(5, handle);
    w.pair(330, "0");
    w.pair(100, "AcDbSymbolTable");
    w.pair(70, count);
    if (dim) {
        w.pair(100, "AcDbDimStyleTable");
        w.pair(71, 0);
    }
}
// A table record's head; EXTENSION: the handle of its extension dictionary
// kept, if any.
void record(Writer& w, const char* type, const std::string& table, const char* subclass, int handleCode = 5,
            const std::string* extension = nullptr) {
    w.pair(0, type);
    w.pair(handleCode, w.newHandle());
    if (extension) {
        w.pair(102, "{ACAD_XDICTIONARY");
        w.pair(360, *extension);
        w.pair(102, "}");
    }
    w.pair(330, table);
    w.pair(100, "AcDbSymbolTableRecord");
    w.pair(100, subclass);
}

void blockBegin(Writer& w, const std::string& name, const std::string& record, Point base, int flags,
                bool paper, const std::vector<std::pair<int, std::string>>* xdata = nullptr) {
    w.pair(0, "BLOCK");
    w.pair(5, w.newHandle());
    w.pair(330, record);
    w.pair(100, "AcDbEntity");
    if (paper) w.pair(67, 1);
    w.pair(8, "0");
    w.pair(100, "AcDbBlockBegin");
    w.text(2, name);
    w.pair(70, flags);
    w.point(10, base);
    w.text(3, name);
    w.pair(1, "");
    if (xdata) w.kept(*xdata);
}
void blockEnd(Writer& w, const std::string& record, bool paper) {
    w.pair(0, "ENDBLK");
    w.pair(5, w.newHandle());
    w.pair(330, record);
    w.pair(100, "AcDbEntity");
    if (paper) w.pair(67, 1);
    w.pair(8, "0");
    w.pair(100, "AcDbBlockEnd");
}

void layoutObject(Writer& w, const std::string& handle, const std::string& owner, const char* name, int tab,
                  const std::string& record, const KeptLayout* kept = nullptr,
                  const std::string& viewport = {}) {
    w.pair(0, "LAYOUT");
    w.pair(5, handle);
    w.pair(330, owner);
    w.pair(100, "AcDbPlotSettings");
    if (kept) {
        // A drawing's own layout, its settings as read.
        w.kept(kept->plot);
        w.pair(100, "AcDbLayout");
        w.text(1, kept->name);
        w.kept(kept->layout);
        w.pair(330, record);
        if (!viewport.empty()) w.pair(331, viewport);
        return;
    }
    w.pair(1, "");
    w.pair(2, "none_device");
    w.pair(4, "ISO_A3_(420.00_x_297.00_MM)");
    w.pair(6, "");
    for (int c : {40, 41, 42, 43}) w.real(c, 7.5);
    w.real(44, 420);
    w.real(45, 297);
    for (int c : {46, 47, 48, 49, 140, 141}) w.real(c, 0);
    w.real(142, 1);
    w.real(143, 1);
    w.pair(70, tab == 0 ? 1024 : 0);
    w.pair(72, 1);
    w.pair(73, 1);
    w.pair(74, 5);
    w.pair(7, "");
    w.pair(75, 16);
    w.pair(76, 0);
    w.pair(77, 2);
    w.pair(78, 300);
    w.real(147, 1);
    w.real(148, 0);
    w.real(149, 0);
    w.pair(100, "AcDbLayout");
    w.pair(1, name);
    w.pair(70, 1);
    w.pair(71, tab);
    w.point(10, {0, 0, 0}, false);
    w.point(11, {420, 297, 0}, false);
    w.point(12, {0, 0, 0});
    w.point(14, {1e20, 1e20, 1e20});
    w.point(15, {-1e20, -1e20, -1e20});
    w.real(146, 0);
    w.point(13, {0, 0, 0});
    w.point(16, {1, 0, 0});
    w.point(17, {0, 1, 0});
    w.pair(76, 1);
    w.pair(330, record);
}

}  // namespace

// Writes one drawing: its sections in file order, the TABLES section as the
// list of its tables, each part by a function of its own. Handles are given
// in a fixed order, so the same drawing always gives the same bytes.
class DrawingWriter {
public:
    // Keeps the bytes in memory (write()).
    DrawingWriter(const Document& doc, unsigned threads)
        : doc_(doc), s_(doc.state()), w_(doc, 0), threads_(threads), kept_(doc) {}
    // Hands them to SINK (writeThrough()).
    DrawingWriter(const Document& doc, unsigned threads, Writer::Sink sink, void* context)
        : doc_(doc),
          s_(doc.state()),
          w_(doc, 0, sink, context),
          threads_(threads),
          sink_(sink),
          context_(context),
          kept_(doc) {}

    std::string write() {
        prepare();
        // The body comes first: the header needs the final handle seed.
        body();
        std::string out = headerText(w_.next);
        out += w_.take();
        return out;
    }

    // Writes the header with the handle seed the body will leave, then the
    // body, all but its end, which stays in the writer's buffer (rest()):
    // the sink need not copy it to keep it. Returns the header's text, the
    // seed it was written with and the seed the body left: when they
    // disagree, the caller writes the header again.
    struct Written {
        std::string head;
        unsigned long seedWritten = 0, seed = 0;
    };
    Written writeThrough() {
        prepare();
        Written out;
        out.seedWritten = seedAfterBody();
        out.head = headerText(out.seedWritten);
        sink_(context_, out.head.data(), out.head.size());
        body();
        out.seed = w_.next;
        return out;
    }
    std::string_view rest() const { return w_.unflushed(); }
    std::string headerText(unsigned long seed) {
        Writer head(doc_, 0);
        header(head, seed);
        classes(head);
        return head.take();
    }

private:
    struct AnonBlock {
        std::string name, record;
        const Dimension* dim = nullptr;
        std::vector<EntityPtr> geometry;  // built once per save: extents and block
    };
    struct Picture {
        std::string name, record;
        const BlockDefinition* block;
    };

    // What the header and the body both need, with the handles given before
    // the body.
    void prepare() {
        fixedHandles();
        survey();
        blockRecords();
        withinLimits();
        cutStretches();
        groupsWithMembers();
        // Objects kept as read take their handles before anything is
        // written: entities and table records name their extension
        // dictionaries.
        kept_.number(w_);
        w_.extensions = kept_.extensions();
        w_.objectHandles = kept_.handles();
        w_.recordHandle = [this](int to, const std::string& name) {
            return keptRecord(static_cast<KeptObject::To>(to), name);
        };
        kept_.numberReactors(w_);
        w_.imageReactors = kept_.reactors();
    }
    // A drawing the reader would refuse is refused here, before a byte of
    // it is written: the counts it keeps, as this drawing's file has them.
    void withinLimits() const {
        size_t entities = s_.entities.size() + s_.paper.size();
        for (auto& l : s_.otherLayouts) entities += l->entities.size();
        for (auto& b : s_.blocks) entities += b->entities.size();
        for (auto& a : anon_) entities += a.geometry.size();
        for (auto& p : pictures_) entities += p.block->entities.size();
        if (entities > limits::kMostEntities)
            refuse("tiene más de " + std::to_string(limits::kMostEntities) +
                   " entidades, contadas las de sus bloques y sus cotas");
        if (s_.linetypes.size() + s_.layers.size() + s_.textStyles.size() + s_.dimStyles.size() >
            limits::kMostTableRecords)
            refuse("tiene más de " + std::to_string(limits::kMostTableRecords) +
                   " capas, tipos de línea y estilos entre todos");
        size_t pairs = 0;
        for (auto& o : s_.keptObjects) pairs += o.pairs.size();
        if (s_.keptObjects.size() > limits::kMostKeptObjects || pairs > limits::kMostKeptObjectPairs ||
            s_.keptClasses.size() > limits::kMostKeptClasses)
            refuse("tiene más objetos de otros programas de los que un archivo guarda");
        // Only references open blocks: a drawing without blocks has none.
        if (s_.blocks.empty()) return;
        std::vector<const BlockReference*> references;
        for (auto& e : s_.entities)
            if (auto r = dynamic_cast<const BlockReference*>(e.get())) references.push_back(r);
        if (std::string fault = measureNesting(doc_, references); !fault.empty()) refuse(fault);
    }
    [[noreturn]] static void refuse(const std::string& what) {
        throw Error("No se puede guardar el dibujo: " + what, 0, "SaveAs");
    }
    void body() {
        tables();
        writeStretches(w_, stretches_, threads_);
        letGoOfGeometry();
        objects();
        w_.pair(0, "EOF");
    }
    // The dimensions' geometry, written, is let go of on another thread:
    // freeing what several threads made, the writing threads would wait for
    // each other. A few are let go of here, as waking that thread costs more.
    void letGoOfGeometry() {
        if (anon_.size() < kGeometryLetGoHere) return;
        auto geometry = std::make_shared<std::vector<std::vector<EntityPtr>>>();
        geometry->reserve(anon_.size());
        for (auto& a : anon_) geometry->push_back(std::move(a.geometry));
        io::releaseLater(std::move(geometry));
    }
    // The handle seed after the body: one handle for every table record,
    // block start and end, entity without one of its own and record an
    // entity writes after itself, and group.
    unsigned long seedAfterBody() const {
        unsigned long n = w_.next + 2 + s_.linetypes.size() + s_.layers.size() + s_.textStyles.size() +
                          s_.dimStyles.size() + s_.appids.size();
        for (auto& st : stretches_) n += st.handles;
        return n + groups_.size() + keptObjects();
    }
    // Handles of the dictionaries of variables kept, and of their variables.
    size_t keptObjects() const {
        size_t n = 0;
        for (auto& d : s_.keptDictionaries) n += 1 + d.vars.size();
        return n;
    }

    void fixedHandles() {
        w_.next = s_.nextHandle;
        for (std::string* h : {&vportTable_, &ltypeTable_, &layerTable_, &styleTable_, &viewTable_,
                               &ucsTable_, &appidTable_, &dimTable_, &brTable_, &msRecord_, &psRecord_,
                               &root_, &groupDict_, &layoutDict_, &msLayout_, &psLayout_})
            *h = w_.newHandle();
    }
    // One walk through model space, in slices on several threads when it is
    // large: the handles each run of entities gives, each dimension's
    // geometry (built once per save for its block and the extents), where
    // the kept entities' pictures are, and the drawing's extents as
    // Document::Extents finds them, dimensions measured on their geometry.
    struct Extents {
        Point min, max;
        bool has = false;
        void take(Point a, Point b) {
            geom::extendPoint(a, min, max, has);
            geom::extendPoint(b, min, max, has);
        }
    };
    // What a run of entities lists, kept in the drawing's order.
    struct Listed {
        std::vector<AnonBlock> dims;
        std::vector<size_t> pictures;
    };
    void survey() {
        const auto& all = s_.entities;
        const size_t runs = (all.size() + kRun - 1) / kRun;
        const size_t pieces = (all.size() + kSurveyPiece - 1) / kSurveyPiece;
        const unsigned threads = io::threadsFor(all.size());
        // Dimensions cost many times what other entities do and come in
        // groups: the threads take short pieces as they become free, so that
        // none is left measuring a long one while the others wait. Each
        // piece lists its own dimensions and pictures; each thread measures
        // in its own variables and stores them once (the threads' results
        // lie side by side and would share cache lines).
        std::vector<Listed> perPiece(pieces);
        std::vector<size_t> handlesPerPiece(pieces);
        std::vector<Extents> perThread(std::max(threads, 1u));
        const DimVars dimVars(&doc_);
        io::eachPiece(pieces, threads, [&](unsigned t, size_t p) {
            Extents extents = perThread[t];
            Listed listed;
            size_t handles = 0;
            for (size_t i = p * kSurveyPiece; i < std::min(all.size(), (p + 1) * kSurveyPiece); ++i)
                surveyOne(*all[i], i, dimVars, handles, listed, extents);
            handlesPerPiece[p] = handles;
            perThread[t] = extents;
            perPiece[p] = std::move(listed);
        });
        runHandles_.assign(runs, 0);
        for (size_t p = 0; p < pieces; ++p) runHandles_[p * kSurveyPiece / kRun] += handlesPerPiece[p];
        for (auto& l : perPiece) {
            for (auto& d : l.dims) anon_.push_back(std::move(d));
            pictureEntity_.insert(pictureEntity_.end(), l.pictures.begin(), l.pictures.end());
        }
        for (auto& e : perThread)
            if (e.has) extents_.take(e.min, e.max);
        // Texts and references reach as far as their sizes take them; the
        // header and the view say no more than the limits, so that the view
        // centre and size stay numbers a file holds.
        for (Point* p : {&extents_.min, &extents_.max})
            for (double* c : {&p->x, &p->y, &p->z})
                *c = std::clamp(*c, -limits::kLargestCoordinate, limits::kLargestCoordinate);
        // Paper space's and the blocks' dimensions: their geometry (not the
        // drawing's extents, which are model space's).
        auto geometry = [&](const Entity& e) {
            if (auto d = e.asDimension()) {
                AnonBlock& dim = anon_.emplace_back();
                dim.dim = d;
                dim.geometry = d->Geometry(dimVars);
            }
        };
        for (auto& e : s_.paper) geometry(*e);
        for (auto& b : s_.blocks)
            for (auto& e : b->entities) geometry(*e);
        for (auto& l : s_.otherLayouts)
            for (auto& e : l->entities) geometry(*e);
    }
    // Entity E, the I-th of model space: its handles, whether it is a
    // dimension (measured on its geometry, drawn from the drawing's
    // DIMVARS) or brings a picture, its extents.
    void surveyOne(const Entity& e, size_t i, const DimVars& dimVars, size_t& handles, Listed& listed,
                   Extents& extents) const {
        handles += e.handlesOnSave();
        if (e.keptPicture()) listed.pictures.push_back(i);
        Point a, b;
        if (auto d = e.asDimension()) {
            AnonBlock& dim = listed.dims.emplace_back();
            dim.dim = d;
            dim.geometry = d->common_.doc == &doc_ ? d->Geometry(dimVars) : d->Geometry();
            for (auto& g : dim.geometry)
                if (g->GetBoundingBox(a, b)) extents.take(a, b);
        } else if (e.GetBoundingBox(a, b)) {
            extents.take(a, b);
        }
    }

    // Block records: block drawings, then one "*D" block per dimension.
    void blockRecords() {
        for (auto& b : s_.blocks) records_.push_back({b->name, w_.newHandle()});
        int dimNo = 1;
        w_.dimBlocks.reserve(anon_.size());
        for (auto& a : anon_) {
            a.name = "*D" + std::to_string(dimNo++);
            a.record = w_.newHandle();
            records_.push_back({a.name, a.record});
            w_.dimBlocks[a.dim] = a.name;
        }
        // Dimensions kept as read bring their own pictures.
        auto picture = [&](const Entity& e) {
            Picture pic{"*D" + std::to_string(dimNo++), w_.newHandle(), e.keptPicture()};
            records_.push_back({pic.name, pic.record});
            w_.dimBlocks[&e] = pic.name;
            pictures_.push_back(pic);
        };
        for (size_t i : pictureEntity_) picture(*s_.entities[i]);
        for (auto& e : s_.paper)
            if (e->keptPicture()) picture(*e);
        for (auto& b : s_.blocks)
            for (auto& e : b->entities)
                if (e->keptPicture()) picture(*e);
        for (auto& l : s_.otherLayouts)
            for (auto& e : l->entities)
                if (e->keptPicture()) picture(*e);
        // The other layouts read: each one's block record and layout.
        for (size_t i = 0; i < s_.otherLayouts.size(); ++i) {
            layoutRecords_.push_back(w_.newHandle());
            layoutObjects_.push_back(w_.newHandle());
        }
    }

    static void begin(Writer& w, const char* section) {
        w.pair(0, "SECTION");
        w.pair(2, section);
    }
    static void end(Writer& w) { w.pair(0, "ENDSEC"); }

    // ------------------------------------------------------------ header

    void header(Writer& w, unsigned long seed) {
        written_.clear();
        w.pair(0, "SECTION");
        w.pair(2, "HEADER");
        var(w, "$ACADVER");
        w.pair(1, "AC1015");
        var(w, "$DWGCODEPAGE");
        // A drawing read in another code page is written in it.
        w.pair(3, s_.codePage.empty() ? std::string("ANSI_1252") : s_.codePage);
        var(w, "$INSBASE");
        w.point(10, s_.insBase);
        Point mn{0, 0, 0}, mx{0, 0, 0};
        if (extents_.has) mn = extents_.min, mx = extents_.max;
        var(w, "$EXTMIN");
        w.point(10, mn);
        var(w, "$EXTMAX");
        w.point(10, mx);
        real(w, "LTSCALE", 1);
        real(w, "CELTSCALE", 1);
        real(w, "TEXTSIZE", 2.5);
        var(w, "$CLAYER");
        w.text(8, s_.activeLayer->Name());
        var(w, "$CELTYPE");
        w.pair(6, "ByLayer");
        var(w, "$TEXTSTYLE");
        w.text(7, s_.activeTextStyle->Name());
        var(w, "$DIMSTYLE");
        w.text(2, s_.activeDimStyle->Name());
        dimensionVariables(w);
        for (const char* n : {"LUNITS", "LUPREC", "AUNITS", "AUPREC", "MIRRTEXT", "ORTHOMODE", "FILLMODE",
                              "PDMODE", "DRAGMODE", "OSMODE"})
            whole(w, n);
        real(w, "ANGBASE", 0, 50);
        whole(w, "ANGDIR");
        real(w, "CHAMFERA", 0);
        real(w, "CHAMFERB", 0);
        real(w, "PLINEWID", 0);
        // A drawing's units stay its own (a new one's: millimetres).
        whole(w, "MEASUREMENT", 1);
        whole(w, "INSUNITS", 4);
        // The variables of a drawing read that were not written above, as read.
        for (auto& [name, pairs] : s_.keptHeader) {
            if (written_.count(name)) continue;
            w.pair(9, "$" + name);
            w.kept(pairs);
        }
        // And those that point to an object kept, to where it is written.
        for (auto& [name, code, object] : s_.keptHeaderLinks)
            if (const std::string* h = kept_.handleOf(object); h && !written_.count(name)) {
                w.pair(9, "$" + name);
                w.pair(code, *h);
            }
        var(w, "$HANDSEED");
        w.pair(5, handleText(seed));
        w.pair(0, "ENDSEC");
    }
    // The current dimension settings, which some readers use instead of the
    // style table.
    void dimensionVariables(Writer& w) {
        const auto& v = s_.vars;
        for (auto& d : kDimReals) real(w, d[0], 0);
        for (auto& d : kDimInts) whole(w, d[0]);
        var(w, "$DIMATFIT");
        w.pair(70, dimatfit(v));
        var(w, "$DIMDSEP");
        w.pair(70, dsep(v));
        var(w, "$DIMTXSTY");
        w.text(7, varText(v, "DIMTXSTY", "Standard"));
        var(w, "$DIMPOST");
        w.text(1, varText(v, "DIMPOST", ""));
    }
    // A header variable's name (with "$"), noted as written.
    void var(Writer& w, const std::string& name) {
        written_.insert(name.substr(1));
        w.pair(9, name);
    }
    // One header variable: its name, then its value under GROUP.
    void real(Writer& w, const std::string& name, double fallback, int group = 40) {
        var(w, "$" + name);
        w.real(group, varNum(s_.vars, name, fallback));
    }
    void whole(Writer& w, const std::string& name, double fallback = 0) {
        var(w, "$" + name);
        w.pair(70, static_cast<int>(varNum(s_.vars, name, fallback)));
    }

    void classes(Writer& w) {
        w.pair(0, "SECTION");
        w.pair(2, "CLASSES");
        if (!s_.keptDictionaries.empty()) {
            // The kind of the variables kept, which other readers look up.
            w.pair(0, "CLASS");
            w.pair(1, "DICTIONARYVAR");
            w.pair(2, "AcDbDictionaryVar");
            w.pair(3, "ObjectDBX Classes");
            w.pair(90, 0);
            w.pair(280, 0);
            w.pair(281, 0);
        }
        // Those a drawing read gave the kinds it keeps.
        for (auto& c : s_.keptClasses) {
            if (!s_.keptDictionaries.empty() &&
                std::find(c.begin(), c.end(), std::pair<int, std::string>{1, "DICTIONARYVAR"}) != c.end())
                continue;
            w.pair(0, "CLASS");
            w.kept(c);
        }
        w.pair(0, "ENDSEC");
    }

    // ------------------------------------------------------------ tables

    void tables() {
        begin(w_, "TABLES");
        vport();
        ltype();
        layer();
        style();
        view();
        ucs();
        appid();
        dimstyle();
        blockRecord();
        end(w_);
    }

    void vport() {
        tableHead(w_, "VPORT", vportTable_, 1);
        record(w_, "VPORT", vportTable_, "AcDbViewportTableRecord");
        Point mn{0, 0, 0}, mx{100, 100, 0};
        if (extents_.has) mn = extents_.min, mx = extents_.max;
        w_.pair(2, "*Active");
        w_.pair(70, 0);
        w_.point(10, {0, 0, 0}, false);
        w_.point(11, {1, 1, 0}, false);
        w_.point(12, {(mn.x + mx.x) / 2, (mn.y + mx.y) / 2, 0}, false);
        w_.point(13, {0, 0, 0}, false);
        w_.point(14, {10, 10, 0}, false);
        w_.point(15, {10, 10, 0}, false);
        w_.point(16, {0, 0, 1});
        w_.point(17, {0, 0, 0});
        w_.real(40, std::max({mx.y - mn.y, (mx.x - mn.x) / 1.5, 1.0}) * 1.1);
        w_.real(41, 1.5);
        w_.real(42, 50);
        w_.real(43, 0);
        w_.real(44, 0);
        w_.real(50, 0);
        w_.real(51, 0);
        for (auto [c, val] :
             {std::pair{71, 0}, {72, 100}, {73, 1}, {74, 3}, {75, 0}, {76, 0}, {77, 0}, {78, 0}})
            w_.pair(c, val);
        w_.pair(0, "ENDTAB");
    }

    // The handle the text style NAME will be given: the style table's
    // records come after the linetypes' and the layers', one handle each.
    std::string styleHandleAhead(const std::string& name) const {
        unsigned long h = styleBase_;
        for (auto& t : s_.textStyles) {
            if (sameName(t->Name(), name)) return handleText(h);
            ++h;
        }
        return handleText(styleBase_);
    }
    void ltype() {
        tableHead(w_, "LTYPE", ltypeTable_, static_cast<int>(s_.linetypes.size()));
        styleBase_ = w_.next + s_.linetypes.size() + s_.layers.size();
        for (auto& lt : s_.linetypes) {
            record(w_, "LTYPE", ltypeTable_, "AcDbLinetypeTableRecord", 5, kept_.extensionOf(lt.get()));
            ltypeHandles_[upper(lt->Name())] = w_.lastHandle();
            w_.text(2, lt->Name());
            w_.pair(70, 0);
            w_.text(3, lt->Description());
            w_.pair(72, 65);
            w_.pair(73, static_cast<int>(lt->Pattern().size()));
            w_.real(40, lt->length_ >= 0 ? lt->length_ : lt->PatternLength());
            for (size_t i = 0; i < lt->Pattern().size(); ++i) {
                w_.real(49, lt->Pattern()[i]);
                // A complex dash's element, its text style by name.
                if (i >= lt->elements_.size() || lt->elements_[i].empty()) {
                    w_.pair(74, 0);
                    continue;
                }
                for (auto& [c, v] : lt->elements_[i]) {
                    if (c == 75) {
                        w_.pair(c, v);
                        auto h = styleHandleAhead(lt->elementStyles_[i]);
                        w_.pair(340, h);
                    } else if (c == 9) {
                        w_.text(c, v);
                    } else {
                        w_.pair(c, v);
                    }
                }
            }
            w_.kept(lt->xdata_);
        }
        w_.pair(0, "ENDTAB");
    }

    void layer() {
        tableHead(w_, "LAYER", layerTable_, static_cast<int>(s_.layers.size()));
        for (auto& l : s_.layers) {
            record(w_, "LAYER", layerTable_, "AcDbLayerTableRecord", 5, kept_.extensionOf(l.get()));
            layerHandles_[upper(l->Name())] = w_.lastHandle();
            w_.text(2, l->Name());
            w_.pair(70, l->flags_);
            const int colour = l->Color() >= 1 && l->Color() <= 255 ? l->Color() : 7;
            w_.pair(62, l->off_ ? -colour : colour);
            w_.text(6, l->Linetype());
            // What a drawing read gave the layer, lineweight among it.
            const KeptProps* k = l->kept_.get();
            bool weight = false;
            if (k)
                for (auto& [c, v] : k->props) {
                    if (isTextCode(c))
                        w_.text(c, v);
                    else
                        w_.pair(c, v);
                    weight = weight || c == 370;
                }
            if (!weight) w_.pair(370, -3);
            if (l->material_ >= 0)
                if (const std::string* h = kept_.handleOf(static_cast<size_t>(l->material_)))
                    w_.pair(347, *h);
            if (k) w_.kept(k->xdata);
        }
        w_.pair(0, "ENDTAB");
    }

    void style() {
        tableHead(w_, "STYLE", styleTable_, static_cast<int>(s_.textStyles.size()));
        for (auto& t : s_.textStyles) {
            record(w_, "STYLE", styleTable_, "AcDbTextStyleTableRecord", 5, kept_.extensionOf(t.get()));
            styleHandles_[upper(t->Name())] = w_.lastHandle();
            // Flags, oblique angle, generation and big font as read, if read.
            const KeptProps* k = t->kept_.get();
            auto keptOr = [k](int code, const char* fallback) -> std::string {
                if (k)
                    for (auto& [c, v] : k->props)
                        if (c == code) return v;
                return fallback;
            };
            w_.text(2, t->Name());
            w_.pair(70, k ? keptOr(70, "0") : "0");
            w_.real(40, t->Height());
            w_.real(41, t->Width());
            if (k)
                w_.pair(50, keptOr(50, "0.0"));
            else
                w_.real(50, 0);
            w_.pair(71, keptOr(71, "0"));
            if (k && keptOr(42, "")[0])
                w_.pair(42, keptOr(42, ""));
            else
                w_.real(42, t->Height() > 0 ? t->Height() : 2.5);
            w_.text(3, t->fontFile());
            w_.text(4, keptOr(4, ""));
            if (k) w_.kept(k->xdata);
        }
        w_.pair(0, "ENDTAB");
    }

    void view() {
        tableHead(w_, "VIEW", viewTable_, 0);
        w_.pair(0, "ENDTAB");
    }
    void ucs() {
        tableHead(w_, "UCS", ucsTable_, 0);
        w_.pair(0, "ENDTAB");
    }
    void appid() {
        tableHead(w_, "APPID", appidTable_, static_cast<int>(1 + s_.appids.size()));
        record(w_, "APPID", appidTable_, "AcDbRegAppTableRecord");
        w_.pair(2, "ACAD");
        w_.pair(70, 0);
        // The applications the extended data of a drawing read name.
        for (auto& a : s_.appids) {
            record(w_, "APPID", appidTable_, "AcDbRegAppTableRecord");
            w_.text(2, a);
            w_.pair(70, 0);
        }
        w_.pair(0, "ENDTAB");
    }

    void dimstyle() {
        tableHead(w_, "DIMSTYLE", dimTable_, static_cast<int>(s_.dimStyles.size()), true);
        for (auto& d : s_.dimStyles) {
            record(w_, "DIMSTYLE", dimTable_, "AcDbDimStyleTableRecord", 105, kept_.extensionOf(d.get()));
            if (!s_.keptObjects.empty()) dimHandles_[upper(d->Name())] = w_.lastHandle();
            w_.text(2, d->Name());
            w_.pair(70, 0);
            const auto& v = d->Variables();
            for (auto& r : kDimReals) w_.real(std::atoi(r[1]), varNum(v, r[0], 0));
            for (auto& r : kDimInts) w_.pair(std::atoi(r[1]), static_cast<int>(varNum(v, r[0], 0)));
            w_.pair(278, dsep(v));
            w_.pair(289, dimatfit(v));
            auto st = styleHandles_.find(upper(varText(v, "DIMTXSTY", "Standard")));
            if (st == styleHandles_.end()) st = styleHandles_.find("STANDARD");
            if (st != styleHandles_.end()) w_.pair(340, st->second);
            // What the style was read with beyond the host's settings.
            for (auto& [code, name] : d->keptLinks_) {
                const std::string* h = code >= 345 ? found(ltypeHandles_, upper(name)) : recordOf(name);
                if (h) w_.pair(code, *h);
            }
            w_.kept(d->kept_);
        }
        w_.pair(0, "ENDTAB");
    }

    void blockRecord() {
        tableHead(w_, "BLOCK_RECORD", brTable_,
                  static_cast<int>(2 + layoutRecords_.size() + records_.size()));
        blockRecordEntry("*Model_Space", msRecord_, msLayout_);
        blockRecordEntry("*Paper_Space", psRecord_, psLayout_);
        for (size_t i = 0; i < layoutRecords_.size(); ++i)
            blockRecordEntry(layoutBlockName(i), layoutRecords_[i], layoutObjects_[i]);
        for (size_t i = 0; i < records_.size(); ++i)
            blockRecordEntry(records_[i].first, records_[i].second, "0",
                             i < s_.blocks.size() ? kept_.extensionOf(s_.blocks[i].get()) : nullptr,
                             i < s_.blocks.size() ? &s_.blocks[i]->recordXdata : nullptr);
        w_.pair(0, "ENDTAB");
    }
    // The block of the I-th other layout, numbered anew as written.
    static std::string layoutBlockName(size_t i) { return "*Paper_Space" + std::to_string(i); }
    // One a block and one a dimension: the handles and subclasses, which
    // never need mending, go as they are.
    void blockRecordEntry(const std::string& name, const std::string& handle, const std::string& layout,
                          const std::string* extension = nullptr,
                          const std::vector<std::pair<int, std::string>>* xdata = nullptr) {
        w_.raw("  0\nBLOCK_RECORD\n  5\n");
        w_.raw(handle);
        if (extension) {
            w_.raw("\n102\n{ACAD_XDICTIONARY\n360\n");
            w_.raw(*extension);
            w_.raw("\n102\n}");
        }
        w_.raw("\n330\n");
        w_.raw(brTable_);
        w_.raw("\n100\nAcDbSymbolTableRecord\n100\nAcDbBlockTableRecord\n");
        w_.text(2, name);
        w_.raw("340\n");
        w_.raw(layout);
        w_.raw("\n");
        if (xdata) w_.kept(*xdata);
    }

    // ------------------------------------------------------------ blocks and entities

    // The blocks and the entities, as stretches that several threads can write.
    void cutStretches() {
        std::vector<Stretch>& stretches = stretches_;
        stretches.push_back({[this](Writer& w) {
                                 begin(w, "BLOCKS");
                                 blockBegin(w, "*Model_Space", msRecord_, {0, 0, 0}, 0, false);
                                 blockEnd(w, msRecord_, false);
                                 blockBegin(w, "*Paper_Space", psRecord_, {0, 0, 0}, 0, true);
                                 blockEnd(w, psRecord_, true);
                             },
                             4});
        // The other layouts, each in its block, as paper space.
        for (size_t i = 0; i < s_.otherLayouts.size(); ++i) {
            const auto& entities = s_.otherLayouts[i]->entities;
            stretches.push_back({[this, i, &entities](Writer& w) {
                                     const std::string& rec = layoutRecords_[i];
                                     blockBegin(w, layoutBlockName(i), rec, {0, 0, 0}, 0, true);
                                     w.owner = rec;
                                     w.paper = true;
                                     for (auto& e : entities) w.entity(*e);
                                     w.paper = false;
                                     blockEnd(w, rec, true);
                                 },
                                 2 + handlesOf(entities.begin(), entities.end()), 1 + entities.size()});
        }
        auto block = [&](const std::string& name, const std::string& rec, Point base, int flags,
                         const std::vector<EntityPtr>& entities,
                         const std::vector<std::pair<int, std::string>>* xdata) {
            stretches.push_back({[&name, &rec, base, flags, &entities, xdata](Writer& w) {
                                     blockBegin(w, name, rec, base, flags, false, xdata);
                                     w.owner = rec;
                                     for (auto& e : entities) w.entity(*e);
                                     blockEnd(w, rec, false);
                                 },
                                 2 + handlesOf(entities.begin(), entities.end()), 1 + entities.size()});
        };
        for (size_t i = 0; i < s_.blocks.size(); ++i)
            block(s_.blocks[i]->name, records_[i].second, s_.blocks[i]->base, 0, s_.blocks[i]->entities,
                  &s_.blocks[i]->blockXdata);
        for (auto& a : anon_)
            stretches.push_back({[&a](Writer& w) {
                                     blockBegin(w, a.name, a.record, {0, 0, 0}, 1, false);
                                     w.owner = a.record;
                                     for (auto& e : a.geometry) w.entity(*e);
                                     blockEnd(w, a.record, false);
                                 },
                                 2 + handlesOf(a.geometry.begin(), a.geometry.end()), 1 + a.geometry.size()});
        for (auto& pic : pictures_) block(pic.name, pic.record, {0, 0, 0}, 1, pic.block->entities, nullptr);
        stretches.push_back({[](Writer& w) {
                                 end(w);
                                 begin(w, "ENTITIES");
                             },
                             0});
        // Model space in short runs, so that the work shares out evenly.
        const auto& all = s_.entities;
        for (size_t r = 0; r < runHandles_.size(); ++r) {
            auto a = all.begin() + static_cast<std::ptrdiff_t>(r * kRun);
            auto b = all.begin() + static_cast<std::ptrdiff_t>(std::min(all.size(), (r + 1) * kRun));
            stretches.push_back({[this, a, b](Writer& w) {
                                     w.owner = msRecord_;
                                     for (auto e = a; e != b; ++e) w.entity(**e);
                                 },
                                 runHandles_[r], static_cast<size_t>(b - a)});
        }
        if (!s_.paper.empty())
            stretches.push_back({[this](Writer& w) {
                                     w.owner = psRecord_;
                                     w.paper = true;
                                     for (auto& e : s_.paper) w.entity(*e);
                                     w.paper = false;
                                 },
                                 handlesOf(s_.paper.begin(), s_.paper.end()), s_.paper.size()});
        stretches.push_back({[](Writer& w) { end(w); }, 0});
    }
    template <class It>
    static size_t handlesOf(It a, It b) {
        size_t n = 0;
        for (; a != b; ++a) n += (*a)->handlesOnSave();
        return n;
    }

    // ------------------------------------------------------------ objects

    void objects() {
        begin(w_, "OBJECTS");
        for (size_t i = 0; i < groups_.size(); ++i) groupHandles_.push_back(w_.newHandle());
        // Dictionaries of variables as read: each one's handle, then its
        // variables'.
        std::vector<std::pair<std::string, std::string>> rootEntries{{"ACAD_GROUP", groupDict_},
                                                                     {"ACAD_LAYOUT", layoutDict_}};
        std::vector<std::vector<std::string>> varHandles;
        for (auto& d : s_.keptDictionaries) {
            rootEntries.push_back({d.name, w_.newHandle()});
            auto& hs = varHandles.emplace_back();
            for (size_t i = 0; i < d.vars.size(); ++i) hs.push_back(w_.newHandle());
        }
        std::vector<std::pair<std::string, std::string>> entries = rootEntries;
        kept_.rootEntries(entries);
        dictionary(root_, "0", entries);
        std::vector<std::pair<std::string, std::string>> names;
        for (size_t i = 0; i < groups_.size(); ++i)
            names.push_back({groups_[i].first->Name(), groupHandles_[i]});
        dictionary(groupDict_, root_, names);
        const KeptLayout* paper = s_.paperLayout.get();
        std::vector<std::pair<std::string, std::string>> layouts{{paper ? paper->name : "Layout1", psLayout_},
                                                                 {"Model", msLayout_}};
        for (size_t i = 0; i < s_.otherLayouts.size(); ++i)
            layouts.push_back({s_.otherLayouts[i]->name, layoutObjects_[i]});
        dictionary(layoutDict_, root_, layouts);
        for (size_t i = 0; i < groups_.size(); ++i) group(groupHandles_[i], groups_[i].second);
        layoutObject(w_, msLayout_, layoutDict_, "Model", 0, msRecord_);
        layoutObject(w_, psLayout_, layoutDict_, "Layout1", 1, psRecord_, paper, viewportOf(paper));
        for (size_t i = 0; i < s_.otherLayouts.size(); ++i) {
            const KeptLayout* l = s_.otherLayouts[i].get();
            layoutObject(w_, layoutObjects_[i], layoutDict_, "", 0, layoutRecords_[i], l, viewportOf(l));
        }
        for (size_t k = 0; k < s_.keptDictionaries.size(); ++k) {
            const auto& d = s_.keptDictionaries[k];
            const std::string& self = rootEntries[2 + k].second;
            std::vector<std::pair<std::string, std::string>> entries;
            for (size_t i = 0; i < d.vars.size(); ++i) entries.push_back({d.vars[i].first, varHandles[k][i]});
            dictionary(self, root_, entries);
            for (size_t i = 0; i < d.vars.size(); ++i) {
                w_.pair(0, "DICTIONARYVAR");
                w_.pair(5, varHandles[k][i]);
                w_.pair(330, self);
                w_.pair(100, "DictionaryVariables");
                w_.kept(d.vars[i].second);
            }
        }
        kept_.write(w_, root_,
                    [this](KeptObject::To to, const std::string& name) { return keptRecord(to, name); });
        end(w_);
    }
    // The handle of LAYOUT's viewport, or nothing.
    std::string viewportOf(const KeptLayout* layout) const {
        if (auto v = layout ? layout->viewport.lock() : nullptr; v && v->Document() == &doc_)
            return v->Handle();
        return {};
    }
    // The handle written for the table record or block NAME a kept object
    // points to.
    const std::string* keptRecord(KeptObject::To to, const std::string& name) const {
        using To = KeptObject::To;
        const std::string u = upper(name);
        switch (to) {
            case To::layer:
                return found(layerHandles_, u);
            case To::linetype:
                return found(ltypeHandles_, u);
            case To::textStyle:
                return found(styleHandles_, u);
            case To::dimStyle:
                return found(dimHandles_, u);
            case To::block:
                return recordOf(name);
            default:
                return nullptr;
        }
    }
    void dictionary(const std::string& handle, const std::string& owner,
                    const std::vector<std::pair<std::string, std::string>>& entries) {
        w_.pair(0, "DICTIONARY");
        w_.pair(5, handle);
        w_.pair(330, owner);
        w_.pair(100, "AcDbDictionary");
        w_.pair(281, 1);
        for (auto& [name, h] : entries) {
            w_.text(3, name);
            w_.pair(350, h);
        }
    }
    // Groups with no member left carry nothing: they are not written.
    void groupsWithMembers() {
        for (auto& g : s_.groups) {
            std::vector<std::string> members;
            for (auto& e : g->live())
                if (e->Document() == &doc_ && !e->Handle().empty()) members.push_back(e->Handle());
            if (!members.empty()) groups_.push_back({g.get(), std::move(members)});
        }
    }
    void group(const std::string& handle, const std::vector<std::string>& members) {
        w_.pair(0, "GROUP");
        w_.pair(5, handle);
        w_.pair(102, "{ACAD_REACTORS");
        w_.pair(330, groupDict_);
        w_.pair(102, "}");
        w_.pair(330, groupDict_);
        w_.pair(100, "AcDbGroup");
        w_.pair(300, "");
        w_.pair(70, 0);
        w_.pair(71, 1);
        for (auto& h : members) w_.pair(340, h);
    }

    const Document& doc_;
    const Document::State& s_;
    Extents extents_;  // the drawing's, as Document::Extents finds them
    Writer w_;
    unsigned threads_;
    Writer::Sink sink_ = nullptr;
    void* context_ = nullptr;
    std::string vportTable_, ltypeTable_, layerTable_, styleTable_, viewTable_, ucsTable_, appidTable_,
        dimTable_, brTable_;
    std::string msRecord_, psRecord_, root_, groupDict_, layoutDict_, msLayout_, psLayout_;
    std::map<std::string, std::string> styleHandles_;  // upper-case name -> handle
    std::map<std::string, std::string> ltypeHandles_;  // upper-case name -> handle
    std::map<std::string, std::string> layerHandles_;  // upper-case name -> handle
    std::map<std::string, std::string> dimHandles_;    // the same
    ObjectWriter kept_;                                // objects kept as read
    static const std::string* found(const std::map<std::string, std::string>& m, const std::string& k) {
        auto it = m.find(k);
        return it == m.end() ? nullptr : &it->second;
    }
    // The record handle of the block NAME written (names without case).
    const std::string* recordOf(const std::string& name) const {
        for (auto& [n, h] : records_)
            if (sameName(n, name)) return &h;
        return nullptr;
    }
    unsigned long styleBase_ = 0;                               // the first text style's handle
    std::set<std::string> written_;                             // header variables written (without "$")
    std::vector<std::pair<std::string, std::string>> records_;  // block name, record handle
    std::vector<std::string> layoutRecords_, layoutObjects_;    // the other layouts' handles
    std::vector<AnonBlock> anon_;
    std::vector<Stretch> stretches_;            // the blocks and model space, cut for the threads
    static constexpr size_t kRun = 256;         // model-space entities a stretch writes
    static constexpr size_t kSurveyPiece = 64;  // of them, measured at a time
    static_assert(kRun % kSurveyPiece == 0, "a piece lies within one run");
    static constexpr size_t kGeometryLetGoHere = 256;  // dimensions whose geometry is freed on this thread
    std::vector<size_t> runHandles_;                   // handles each run of them gives
    std::vector<size_t> pictureEntity_;                // each kept picture's place in model space
    std::vector<Picture> pictures_;
    std::vector<std::pair<const Group*, std::vector<std::string>>> groups_;
    std::vector<std::string> groupHandles_;
};

std::string write(const Document& doc, unsigned threads) {
    try {
        return DrawingWriter(doc, threads).write();
    } catch (const HandleCountMismatch&) {
        return DrawingWriter(doc, 1).write();
    }
}
std::string write(const Document& doc) { return write(doc, 0); }

bool writeFile(const Document& doc, int fd) {
    io::FileSink file(fd);
    DrawingWriter writer(doc, 0, &io::FileSink::put, &file);
    DrawingWriter::Written written;
    try {
        written = writer.writeThrough();
        file.finish(writer.rest());
    } catch (const HandleCountMismatch&) {
        written.head.clear();  // written again below, whole
    }
    const std::string& head = written.head;
    // The header is made from the seed alone: the same seed, the same text.
    if (!head.empty() && written.seed == written.seedWritten) return true;
    std::string right = head.empty() ? std::string() : writer.headerText(written.seed);
    if (!head.empty() && right.size() == head.size()) {
        io::writeAt(fd, right.data(), right.size(), 0);
    } else {
        std::string all = write(doc, 1);
        if (::ftruncate(fd, 0) != 0) throw std::system_error(errno, std::generic_category(), "ftruncate");
        io::writeAt(fd, all.data(), all.size(), 0);
    }
    return false;
}

}  // namespace acad::dxf

// DXF reader. Never trusts its input: every number is checked, every count
// capped, and any fault is an acad::Error naming the line; the caller reads
// into a fresh document so a failed read changes nothing. The sections,
// tables, blocks and objects are read here; each entity kind the host models
// reads its own record (its readDxf) through dxf::Reading, which the parser
// implements.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <set>
#include <string_view>
#include <tuple>
#include <typeinfo>
#include <unordered_map>

#include "platform/acad/dxf_reading.h"
#include "platform/acad/dxf_writer.h"
#include "platform/acad/file_save.h"
#include "platform/acad/geometry.h"
#include "platform/acad/io/dxf_scan.h"
#include "platform/acad/kept_objects.h"
#include "platform/acad/nesting.h"
#include "platform/acad/state.h"

namespace acad::dxf {

namespace {

// The limits the writer keeps too (limits.h).
using limits::kMostEntities, limits::kMostTableRecords;

using io::Pair, io::Tokens, io::Feed, io::trim, io::nulBytes;

using Record = std::vector<Pair>;

}  // namespace

Reading::Reading(bool utf8) : utf8_(utf8) {}
Reading::~Reading() = default;

// Table names (layers, styles, linetypes) never start with "*" either:
// only block and group names mark anonymous ones so.
std::string Reading::symbol(const Pair& p, bool anonymous) const {
    std::string n = text(p);
    for (size_t i = 0; i < n.size(); ++i) {
        char c = n[i];
        if ((c == '*' && i == 0 && anonymous) ||
            std::string_view("<>/\\\":;?*|=`").find(c) == std::string_view::npos)
            continue;
        n[i] = '_';
    }
    return n;
}

std::string Reading::decoded(const std::string& raw) const {
    if (utf8_) return decodeEscapes(strayBytesAsLatin1(raw));
    return codePage_ ? codePage_->toUtf8(raw) : fromCodePage(raw);
}

// An old-style (R12) record of TYPE with the subclass markers R2000
// wants, each of its pairs under the subclass that holds it.
Reading::Pairs Reading::withMarkers(const std::string& type, const Pairs& pairs, long flags) {
    static const std::set<int> textCodes = {10, 20, 30, 39, 40, 1,  50,  41,  51,
                                            7,  71, 72, 11, 21, 31, 210, 220, 230};
    static const std::set<int> dimCodes = {2,  10, 20, 30, 11, 21, 31, 70, 1,   3,   53, 51,
                                           71, 72, 41, 42, 52, 12, 22, 32, 210, 220, 230};
    std::vector<std::pair<int, std::string>> entity, first, second;
    const std::set<int>* firstCodes = nullptr;
    const char *m1 = nullptr, *m2 = nullptr;
    if (type == "ATTRIB" || type == "ATTDEF") {
        firstCodes = &textCodes;
        m1 = "AcDbText";
        m2 = type == "ATTRIB" ? "AcDbAttribute" : "AcDbAttributeDefinition";
    } else if (type == "SHAPE") {
        m1 = "AcDbShape";
    } else {
        firstCodes = &dimCodes;
        m1 = "AcDbDimension";
        static const char* kinds[] = {"AcDbRotatedDimension",      "AcDbAlignedDimension",
                                      "AcDb2LineAngularDimension", "AcDbDiametricDimension",
                                      "AcDbRadialDimension",       "AcDb3PointAngularDimension",
                                      "AcDbOrdinateDimension"};
        m2 = (flags & 7) <= 6 ? kinds[flags & 7] : "AcDbRotatedDimension";
    }
    for (auto& pr : pairs) {
        if (pr.first == 8 || pr.first == 6 || pr.first == 62 || pr.first == 48 || pr.first == 67)
            entity.push_back(pr);
        else if (!firstCodes || firstCodes->count(pr.first))
            first.push_back(pr);
        else
            second.push_back(pr);
    }
    std::vector<std::pair<int, std::string>> out{{100, "AcDbEntity"}};
    out.insert(out.end(), entity.begin(), entity.end());
    out.push_back({100, m1});
    out.insert(out.end(), first.begin(), first.end());
    if (m2) {
        // A rotated dimension's subclass follows the aligned one's.
        if (std::string(m2) == "AcDbRotatedDimension") out.push_back({100, "AcDbAlignedDimension"});
        out.push_back({100, m2});
        out.insert(out.end(), second.begin(), second.end());
    }
    return out;
}
bool Reading::hasMarker(const Pairs& pairs) {
    for (auto& [c, v] : pairs)
        if (c == 100) return true;
    return false;
}

class Parser final : public Reading {
public:
    Parser(Tokens tokens, bool utf8, Document& doc) : Reading(utf8), t_(tokens), doc_(doc) {}

    // Whether the text of the file BYTES begins is UTF-8: R2007 and later
    // are, older files are in the drawing code page, and a file that does
    // not say is when it is valid UTF-8. -1 when the start is not enough to
    // tell (WHOLE: BYTES is the whole file).
    static int utf8Text(std::string_view bytes, bool whole) {
        size_t v = bytes.find("$ACADVER");
        if (v == std::string_view::npos) return whole ? validUtf8(bytes) : -1;
        // An "AC" that counts starts within 64 bytes and has six.
        if (!whole && bytes.size() < v + 70) return -1;
        size_t ac = bytes.find("AC", v + 8);
        return ac != std::string_view::npos && ac < v + 64 && ac + 6 <= bytes.size() &&
               bytes.compare(ac, 6, "AC1021") >= 0;
    }

    void run() {
        // The records a new drawing starts with count with the file's.
        const auto& s = doc_.state();
        records_ = s.layers.size() + s.linetypes.size() + s.textStyles.size() + s.dimStyles.size();
        Pair p;
        bool sawEof = false;
        for (;;) {
            t_.release();
            if (!t_.next(p)) break;
            if (p.code == 999) continue;
            if (p.code != 0) fail(p.line, "se esperaba el comienzo de una sección (código 0)");
            std::string_view v = trim(p.value);
            if (v == "EOF") {
                sawEof = true;
                break;
            }
            if (v != "SECTION")
                fail(p.line, "se esperaba SECTION y se encontró \"" + std::string(v.substr(0, 30)) + "\"");
            Pair name = t_.need();
            if (name.code != 2) fail(name.line, "sección sin nombre");
            std::string_view n = trim(name.value);
            if (n == "HEADER")
                header();
            else if (n == "TABLES")
                tables();
            else if (n == "BLOCKS")
                blocks();
            else if (n == "ENTITIES")
                entities(doc_.state().entities, true, styledEntities_);
            else if (n == "OBJECTS")
                objects();
            else if (n == "CLASSES")
                classes();
            else
                skipSection(n);
        }
        if (!sawEof) fail(t_.lineNo(), "falta el final del archivo EOF (archivo truncado)");
        // A drawing that does not give its units (R12 has no variable for
        // them) is saved without: not in a new drawing's millimetres.
        if (!sawUnits_) doc_.state().vars["INSUNITS"] = int16_t(0);
        finish();
    }

private:
    static bool validUtf8(std::string_view s) {
        for (size_t i = 0; i < s.size();) {
            auto b = static_cast<unsigned char>(s[i]);
            int n = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
            if (n < 0 || i + static_cast<size_t>(n) >= s.size() + (n == 0 ? 1 : 0)) return false;
            for (int k = 1; k <= n; ++k)
                if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
            i += static_cast<size_t>(n) + 1;
        }
        return true;
    }
    // Pairs up to (not including) the next code 0, into R, whose room is
    // used again from record to record.
    void recordInto(Record& r) {
        r.clear();
        // Each pair is read in its place in R.
        for (;;) {
            Pair& p = r.emplace_back();
            if (!t_.next(p)) break;
            if (p.code == 0) {
                r.pop_back();
                t_.pushBack();
                return;
            }
            if (r.size() > limits::kMostPairs) fail(p.line, "objeto demasiado grande");
        }
        r.pop_back();
        fail(t_.lineNo(), "el archivo termina dentro de un objeto (archivo truncado)");
    }
    Pair zero() {
        Pair p = t_.need();
        if (p.code != 0) fail(p.line, "se esperaba el código 0");
        return p;
    }
    // The next record of a section read: its first pair in P, its name in
    // NAME; false at the section's end.
    bool nextInSection(Pair& p, std::string_view& name) {
        t_.release();
        p = zero();
        name = trim(p.value);
        if (name == "ENDSEC") return false;
        if (name == "EOF") fail(p.line, "sección sin ENDSEC (archivo truncado)");
        return true;
    }
    // A section the host does not read (classes, thumbnail image, others'
    // own), whatever its first code.
    void skipSection(std::string_view name) {
        try {
            for (;;) {
                Pair p = t_.need();
                if (p.code != 0) continue;
                if (trim(p.value) == "ENDSEC") return;
                if (trim(p.value) == "EOF") fail(p.line, "sección sin ENDSEC (archivo truncado)");
            }
        } catch (const io::LongLine& l) {
            longLine(l, "la sección " + shortened(std::string(name)));
        }
    }

    // The classes of the objects' and entities' kinds, kept for those the
    // drawing keeps (finish()).
    void classes() {
        Pair p;
        std::string_view v;
        while (nextInSection(p, v)) {
            recordOf("CLASSES", v, skipped_);
            if (v == "CLASS") objects_.addClass(skipped_, [this](const Pair& q) { return text(q); });
        }
    }

    // ------------------------------------------------------------ header

    void header() {
        // Each variable as the file gives it, in its order: a variable may
        // come more than once (custom properties come as pairs of a name and
        // a value), and each time is a variable of its own.
        std::vector<std::pair<std::string, std::vector<Pair>>> values;
        bool named = false;
        try {
            for (;;) {
                Pair p = t_.need();
                if (p.code == 0) {
                    if (trim(p.value) == "ENDSEC") break;
                    fail(p.line, "se esperaba ENDSEC en la cabecera");
                }
                if (p.code == 9) {
                    std::string name(trim(p.value));
                    named = !name.empty() && values.size() < 10000;
                    if (named) values.push_back({std::move(name), {}});
                    continue;
                }
                if (named) values.back().second.push_back(p);
            }
        } catch (const io::LongLine& l) {
            if (!named || l.code == 9) longLine(l, "la cabecera");
            longLine(l, "la variable de cabecera " + shortened(values.back().first));
        }
        auto& vars = doc_.state().vars;
        // Texts of files before R2007 are in the drawing's code page.
        auto cp =
            std::find_if(values.begin(), values.end(), [](auto& v) { return v.first == "$DWGCODEPAGE"; });
        if (cp != values.end() && !utf8_ && !cp->second.empty()) {
            std::string name = upper(std::string(trim(cp->second[0].value)));
            auto c = std::make_unique<CodePage>(name);
            if (c->other()) {
                codePage_ = std::move(c);
                if (CodePageWriter(name).ready()) doc_.state().codePage = name;
            }
        }
        objects_.writtenIn(doc_.state().codePage);
        for (auto& [n, ps] : values) {
            if (ps.empty()) continue;
            const Pair& p = ps[0];
            bool used = true;  // the host takes its value
            if (n == "$INSUNITS") sawUnits_ = true;
            if (n == "$INSBASE") {
                for (auto& q : ps) {
                    if (q.code == 10) doc_.state().insBase.x = real(q);
                    if (q.code == 20) doc_.state().insBase.y = real(q);
                }
            } else if (n == "$CLAYER") {
                clayer_ = symbol(p);
            } else if (n == "$TEXTSTYLE") {
                textStyle_ = symbol(p);
            } else if (n == "$DIMSTYLE") {
                dimStyle_ = symbol(p);
            } else if (n == "$DIMDSEP") {
                long c = integer(p);
                if (c > 32 && c < 127) vars["DIMDSEP"] = std::string(1, static_cast<char>(c));
            } else if (n == "$DIMATFIT") {
                // The fit setting travels under its newer name.
                setVar(vars["DIMFIT"], p);
            } else if (n.size() > 1 && n[0] == '$') {
                auto it = vars.find(n.substr(1));
                used = it != vars.end();
                if (used) setVar(it->second, p);
            }
            // Every variable is kept as read as well: the writer writes those
            // it does not write itself. The version, code page and handle
            // seed are the file's own, and so are links to objects. A number
            // the host does not use is kept as its text, whatever its size:
            // nothing is worked out from it.
            if (n == "$ACADVER" || n == "$DWGCODEPAGE" || n == "$HANDSEED" || n == "$HANDLING" ||
                n.size() < 2 || n[0] != '$')
                continue;
            std::vector<std::pair<int, std::string>> kept;
            bool links = false;
            for (auto& q : ps) {
                links = links || isPointer(q.code) || q.code == 5 || q.code == 105;
                if ((q.code >= 10 && q.code <= 59) || (q.code >= 140 && q.code <= 149)) {
                    if (used)
                        real(q);
                    else
                        numeral(q, false);
                }
                if ((q.code >= 60 && q.code <= 99) || (q.code >= 170 && q.code <= 179) ||
                    (q.code >= 270 && q.code <= 299) || (q.code >= 370 && q.code <= 389)) {
                    if (used)
                        integer(q);
                    else
                        numeral(q, true);
                }
                kept.push_back({q.code, isTextCode(q.code) ? text(q) : std::string(trim(q.value))});
                if (isTextCode(q.code) && !fits(kept.back().second))
                    textTooLong(q.line, "la variable de cabecera " + shortened(n));
            }
            if (links && ps.size() == 1 && isPointer(ps[0].code) && headerLinks_.size() < 10000) {
                // A link alone, kept if it points to an object kept
                // (keepObjects()).
                std::string h(trim(ps[0].value));
                if (!h.empty() && h != "0") headerLinks_.push_back({n.substr(1), ps[0].code, std::move(h)});
            } else if (links) {
                // A link to an object of the file, which is not written
                // back under that handle: told as dropped unless it links
                // to nothing.
                for (auto& q : ps)
                    if (isPointer(q.code) || q.code == 5 || q.code == 105) {
                        std::string h(trim(q.value));
                        if (!h.empty() && h != "0") ++lost_["(variable de cabecera)"];
                        break;
                    }
            } else if (doc_.state().keptHeader.size() < 10000) {
                doc_.state().keptHeader.push_back({n.substr(1), std::move(kept)});
            }
        }
        linearUnits();
    }
    void linearUnits() {
        auto& vars = doc_.state().vars;
        int16_t u = std::get<int16_t>(vars["DIMLUNIT"]);
        if (u >= 1 && u <= 6) vars["DIMUNIT"] = u;
    }
    void setVar(Variant& v, const Pair& p) {
        if (std::holds_alternative<std::string>(v)) {
            v = text(p);
        } else if (std::holds_alternative<int16_t>(v)) {
            long i = p.code >= 60 && p.code <= 99 ? integer(p) : std::lround(real(p));
            if (i < -32768 || i > 32767) fail(p.line, "valor fuera de rango");
            v = static_cast<int16_t>(i);
        } else {
            v = real(p);
        }
    }

    // ------------------------------------------------------------ tables

    void tables() {
        Pair p;
        std::string_view v;
        while (nextInSection(p, v)) {
            if (v == "TABLE" || v == "ENDTAB") {
                recordOf("TABLES", v, skipped_);
                continue;
            }
            Record r;
            recordOf("TABLES", v, r);
            // Dimension styles and layouts name blocks and linetypes by
            // their handles in the file.
            if (v == "BLOCK_RECORD" || v == "LTYPE") {
                std::string h, n;
                for (auto& q : r) {
                    if (q.code == 5) h = std::string(trim(q.value));
                    if (q.code == 2) n = v == "LTYPE" ? symbol(q) : symbol(q, true);
                }
                auto& to = v == "LTYPE" ? linetypeHandles_ : blockRecordHandles_;
                if (!h.empty() && to.size() < kMostTableRecords) to[h] = n;
                // A block's record's extended data, kept with its block.
                if (v == "BLOCK_RECORD" && recordXdata_.size() < kMostTableRecords)
                    if (auto k = keptProps(r, false); k && !k->xdata.empty())
                        recordXdata_[upper(n)] = k->xdata;
            }
            // Kept objects name layers and dimension styles by handle too.
            if (v == "LAYER" || v == "DIMSTYLE") {
                std::string h;
                for (auto& q : r)
                    if (q.code == (v == "LAYER" ? 5 : 105)) h = std::string(trim(q.value));
                auto& to = v == "LAYER" ? layerHandles_ : dimStyleHandles_;
                if (!h.empty() && to.size() < kMostTableRecords) to[h] = nameOf(r);
            }
            // Records the drawing keeps count as they are added (added()):
            // block records, made again on saving, stand for blocks, which
            // have limits of their own.
            if (v == "LTYPE")
                linetype(r);
            else if (v == "LAYER")
                layer(r);
            else if (v == "STYLE")
                style(r);
            else if (v == "DIMSTYLE")
                dimstyle(r);
            else if ((v == "VIEW" || v == "UCS") && !nameOf(r).empty())
                ++lost_[std::string("(") + std::string(v) + ")"];  // saved views and UCSs are not kept
        }
    }
    // A value the writer would refuse, or that would take what is drawn
    // from it beyond what a file holds, refuses the drawing where it is
    // read, naming WHAT holds it.
    [[noreturn]] void outOfLimits(const Record& r, const std::string& what) const {
        fail(r.empty() ? t_.lineNo() : r.front().line,
             what + " tiene un valor fuera de los límites del dibujo");
    }
    [[noreturn]] void entityOutOfLimits(const std::string& type, const Record& r, size_t line) const {
        fail(line, holder("ENTITIES", type, r) + " tiene un valor fuera de los límites del dibujo");
    }
    // Whether the text UTF8 fits on a line of the file once written in the
    // drawing's code page.
    bool fits(const std::string& utf8) const { return fitsLine(utf8, &doc_); }
    // A text that would not fit on a line of the file once written, or that
    // did not in the file read (longLine()), refuses the drawing, naming
    // WHAT holds it.
    [[noreturn]] static void textTooLong(size_t line, const std::string& what) {
        fail(line, what + " tiene un texto demasiado largo: no cabe en una línea del archivo de dibujo");
    }
    [[noreturn]] void textTooLong(const Record& r, const std::string& what) const {
        textTooLong(r.empty() ? t_.lineNo() : r.front().line, what);
    }
    [[noreturn]] static void longLine(const io::LongLine& l, const std::string& what) {
        if (l.code < 0) fail(l.line, what + " tiene una línea demasiado larga");
        fail(l.line, what + " tiene " + (isTextCode(l.code) ? "un texto" : "un valor") +
                         " demasiado largo (código " + std::to_string(l.code) +
                         "): no cabe en una línea del archivo de dibujo");
    }
    // A name as a message gives it: its first hundred bytes or so (whole
    // characters).
    static std::string shortened(const std::string& name) {
        if (name.size() <= 100) return name;
        size_t cut = 100;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
        return name.substr(0, cut) + "…";
    }
    // What the record of kind TYPE read in SECTION is, as a message names
    // it, from its pairs R (those read so far): an entity by kind and
    // handle, a table record or block by its name.
    std::string holder(std::string_view section, std::string_view type, const Record& r) const {
        std::string name, handle;
        for (auto& p : r) {
            if (p.code == (section == "CLASSES" ? 1 : 2) && name.empty()) name = shortened(text(p));
            if (p.code == 5 && handle.empty()) handle = std::string(trim(p.value).substr(0, 16));
        }
        const std::string kind = shortened(std::string(type));
        const std::string named = name.empty() ? std::string() : " \"" + name + "\"";
        const std::string handled = handle.empty() ? std::string() : " de identificador " + handle;
        if (section == "TABLES") {
            if (type == "TABLE") return "la tabla" + named;
            if (type == "LAYER") return "la capa" + named;
            if (type == "LTYPE") return "el tipo de línea" + named;
            if (type == "STYLE") return "el estilo de texto" + named;
            if (type == "DIMSTYLE") return "el estilo de cota" + named;
            return "el registro de tabla " + kind + named;
        }
        if (section == "BLOCKS") return "el bloque" + named;
        if (section == "CLASSES") return "la clase" + named;
        if (section == "OBJECTS") return "el objeto " + kind + handled;
        return "la entidad " + kind + handled;
    }
    // The record of kind TYPE of SECTION into R (recordInto()); a line of
    // it too long for a file is refused naming the record.
    void recordOf(std::string_view section, std::string_view type, Record& r) {
        try {
            recordInto(r);
        } catch (const io::LongLine& l) {
            longLine(l, holder(section, type, r));
        }
    }
    // One more record in the drawing's tables, which hold as many as a
    // file may.
    void added(size_t line) {
        if (++records_ > kMostTableRecords) fail(line, "demasiadas entradas de tabla");
    }
    static size_t lineOf(const Record& r) { return r.empty() ? 0 : r.front().line; }
    std::string nameOf(const Record& r) const {
        for (auto& p : r)
            if (p.code == 2) return symbol(p);
        return {};
    }
    static bool validName(const std::string& n) {
        if (n.empty() || !limits::nameLength(n)) return false;
        for (unsigned char c : n)
            if (c < 32) return false;
        return true;
    }
    // The table's record named N (names without case), added when the drawing
    // has none yet.
    template <class T>
    std::shared_ptr<T> tableRecord(SymbolTable<T>& table, const std::string& n, bool* added = nullptr) {
        auto [x, isNew] = table.addOrExisting(n, [&] { return Table<T>::make(n, &doc_); });
        if (added) *added = isNew;
        return x;
    }
    void linetype(const Record& r) {
        std::string n = nameOf(r);
        if (!validName(n)) return;
        // Its extended data, kept as a layer's are.
        auto kept = keptProps(r, false);
        if (auto known = findLinetype(doc_, n)) {
            // ByBlock, ByLayer and Continuous: the drawing's description
            // and extended data.
            if (!known->Pattern().empty()) return;
            for (auto& p : r)
                if (p.code == 3) known->readDescription(text(p));
            if (!fits(known->Description())) textTooLong(r, "el tipo de línea \"" + n + "\"");
            if (kept) known->readXdata(std::move(kept->xdata));
            return;
        }
        std::string description;
        std::vector<double> pattern;
        std::vector<LinetypeRecord::Element> elements;
        std::vector<std::string> elementStyles;
        double length = -1;
        for (auto& p : r)
            if (p.code == 40) length = std::fabs(real(p));
        bool complex = false;
        for (auto& p : r) {
            if (p.code == 3) description = text(p);
            if (p.code == 49 && pattern.size() < 64) {
                pattern.push_back(real(p));
                elements.emplace_back();
                elementStyles.emplace_back();
                continue;
            }
            if (p.code >= 1000 || elements.empty() || pattern.size() > 64) continue;
            // A dash's element: its kind, shape number, style, scale,
            // angle, offsets and text.
            if (p.code == 74 || p.code == 75) complex = complex || integer(p) != 0;
            if (p.code == 44 || p.code == 45 || p.code == 46 || p.code == 50) real(p);
            if (p.code == 340) {
                elementStyles.back() = std::string(trim(p.value));  // a handle, named in finish()
                continue;
            }
            if (p.code == 74 || p.code == 75 || p.code == 44 || p.code == 45 || p.code == 46 ||
                p.code == 50 || p.code == 9)
                elements.back().push_back({p.code, p.code == 9 ? text(p) : std::string(trim(p.value))});
        }
        if (!complex) {
            elements.clear();
            elementStyles.clear();
        }
        bool textsFit = true;  // of the elements' texts
        for (auto& element : elements)
            for (auto& [c, v] : element) textsFit = textsFit && (c != 9 || fits(v));
        auto lt = LinetypeRecord::read(n, description, std::move(pattern), length, std::move(elements),
                                       std::move(elementStyles));
        if (kept) lt->readXdata(std::move(kept->xdata));
        if (complex) linetypeStyles_.push_back(lt.get());
        if (!textsFit || !fits(lt->Description())) textTooLong(r, "el tipo de línea \"" + n + "\"");
        if (!(lt->PatternLength() <= limits::kLargestCoordinate))
            outOfLimits(r, "el tipo de línea \"" + n + "\"");
        added(lineOf(r));
        doc_.state().linetypes.push_back(lt);
    }
    void layer(const Record& r) {
        std::string n = nameOf(r);
        if (!validName(n)) {
            if (!n.empty() && longLayers_.size() < kMostTableRecords) longLayers_.insert(upper(n));
            return;
        }
        bool isNew = false;
        auto l = tableRecord(doc_.state().layers, n, &isNew);
        if (isNew) added(lineOf(r));
        for (auto& p : r) {
            if (p.code == 62) {
                long v = integer(p);  // negative: a layer turned off
                long c = v == std::numeric_limits<long>::min() ? 0 : std::labs(v);
                l->readColor(c >= 1 && c <= 255 ? static_cast<int>(c) : 7, v < 0);
            }
            if (p.code == 6) layerLinetypes_[l.get()] = symbol(p);
            if (p.code == 70) l->readFlags(static_cast<int>(integer(p) & 0x7F));
            // Its material, a kept object once the objects are read.
            if (p.code == 347 && !trim(p.value).empty() && trim(p.value) != "0" &&
                layerMaterials_.size() < kMostTableRecords)
                layerMaterials_.push_back({l.get(), std::string(trim(p.value))});
        }
        l->readKept(keptProps(r, false));
    }
    void style(const Record& r) {
        std::string n = nameOf(r);
        if (!validName(n)) return;  // shape files have no name
        bool isNew = false;
        auto st = tableRecord(doc_.state().textStyles, n, &isNew);
        if (isNew) added(lineOf(r));
        for (auto& p : r) {
            if (p.code == 5 && styleHandles_.size() < kMostTableRecords)
                styleHandles_[std::string(trim(p.value))] = st->Name();
            if (p.code == 3) st->readFont(text(p));
            if (p.code == 40) st->readHeight(std::max(0.0, real(p)));
            if (p.code == 41) {
                double w = real(p);
                st->readWidth(w > 0 ? w : 1);
            }
        }
        auto k = std::make_shared<KeptProps>();
        for (auto& p : r) {
            if (p.code == 70 || p.code == 71) integer(p);
            if (p.code == 50) real(p);
            if (p.code == 42) real(p);
            if (p.code == 70 || p.code == 71 || p.code == 50 || p.code == 4 || p.code == 42)
                k->props.push_back({p.code, p.code == 4 ? text(p) : std::string(trim(p.value))});
        }
        if (auto x = keptProps(r, false)) k->xdata = x->xdata;
        bool textsFit = true;  // the big font's
        for (auto& [c, v] : k->props) textsFit = textsFit && (c != 4 || fits(v));
        st->readKept(std::move(k));
        if (!textsFit || !fits(st->fontFile())) textTooLong(r, "el estilo de texto \"" + n + "\"");
        if (!limits::width(st->Height()) || !limits::size(st->Width()))
            outOfLimits(r, "el estilo de texto \"" + n + "\"");
    }
    void dimstyle(const Record& r) {
        static const std::map<int, const char*> codes = {
            {40, "DIMSCALE"}, {41, "DIMASZ"},   {42, "DIMEXO"},  {43, "DIMDLI"},    {44, "DIMEXE"},
            {45, "DIMRND"},   {46, "DIMDLE"},   {140, "DIMTXT"}, {141, "DIMCEN"},   {142, "DIMTSZ"},
            {144, "DIMLFAC"}, {145, "DIMTVP"},  {147, "DIMGAP"}, {71, "DIMTOL"},    {72, "DIMLIM"},
            {73, "DIMTIH"},   {74, "DIMTOH"},   {75, "DIMSE1"},  {76, "DIMSE2"},    {77, "DIMTAD"},
            {78, "DIMZIN"},   {172, "DIMTOFL"}, {174, "DIMTIX"}, {176, "DIMCLRD"},  {177, "DIMCLRE"},
            {178, "DIMCLRT"}, {179, "DIMADEC"}, {271, "DIMDEC"}, {275, "DIMAUNIT"}, {277, "DIMLUNIT"},
            {280, "DIMJUST"}, {281, "DIMSD1"},  {282, "DIMSD2"}, {289, "DIMFIT"}};
        std::string n = nameOf(r);
        if (!validName(n)) return;
        bool isNew = false;
        auto st = tableRecord(doc_.state().dimStyles, n, &isNew);
        // A new style starts from the standard one's settings.
        if (isNew) added(lineOf(r));
        std::map<std::string, Variant> vars =
            isNew ? doc_.state().dimStyles.front()->Variables() : st->Variables();
        std::vector<std::pair<int, std::string>> kept;
        for (size_t i = 0; i < r.size(); ++i) {
            const Pair& p = r[i];
            const int c = p.code;
            if (c == 340) {
                auto h = styleHandles_.find(std::string(trim(p.value)));
                if (h != styleHandles_.end()) vars["DIMTXSTY"] = h->second;
                continue;
            }
            if (c == 278) {
                long d = integer(p);
                if (d > 32 && d < 127) vars["DIMDSEP"] = std::string(1, static_cast<char>(d));
                continue;
            }
            auto it = codes.find(c);
            if (it != codes.end()) {
                auto v = vars.find(it->second);
                if (v != vars.end()) setVar(v->second, p);
                continue;
            }
            if (c == 102) {  // a group of links of the file's own (reactors, dictionary)
                if (trim(p.value).rfind("{", 0) == 0)
                    while (i + 1 < r.size() && !(r[i + 1].code == 102 && trim(r[i + 1].value) == "}")) ++i;
                ++i;
                continue;
            }
            if (c == 2 || c == 70 || c == 105 || c == 330 || c == 360 || c == 100) continue;
            // The arrow blocks and dimension linetypes, by handle (R2000
            // on) or by name (older files' 5, 6, 7: DIMBLK, DIMBLK1,
            // DIMBLK2): kept by name once the tables and blocks are read
            // (finish()), and written as the handle of what is written
            // under it.
            if ((c >= 341 && c <= 347) || c == 5 || c == 6 || c == 7) {
                int code = c == 5 ? 342 : c == 6 ? 343 : c == 7 ? 344 : c;
                std::string v = c >= 341 ? std::string(trim(p.value)) : symbol(p, true);
                if (v.empty() || (c >= 341 && v == "0")) continue;
                if (dimStyleLinks_.size() >= kMostTableRecords * 7)
                    outOfLimits(r, "el estilo de cota \"" + n + "\"");
                dimStyleLinks_.push_back({st.get(), code, c >= 341, std::move(v)});
                continue;
            }
            if (c >= 1000) {
                if (c == 1001 && appids_.size() < kMostTableRecords) {
                    std::string a = symbol(p);
                    appids_.emplace(upper(a), a);
                }
                if (c >= 1010 && c <= 1059) real(p);
                if (c >= 1060 && c <= 1071) integer(p);
            } else if (c == 999) {
                continue;
            } else if (isPointer(c)) {
                ++lost_["(enlace de estilo de cota)"];
                continue;
            } else if ((c >= 10 && c <= 59) || (c >= 140 && c <= 149)) {
                real(p);
            } else if ((c >= 60 && c <= 99) || (c >= 170 && c <= 179) || (c >= 270 && c <= 299) ||
                       (c >= 370 && c <= 389)) {
                integer(p);
            }
            // Every other setting, as read.
            if (kept.size() >= limits::kMostKeptSettings) outOfLimits(r, "el estilo de cota \"" + n + "\"");
            kept.push_back({c, isTextCode(c) ? text(p) : std::string(trim(p.value))});
            if (isTextCode(c) && !fits(kept.back().second)) textTooLong(r, "el estilo de cota \"" + n + "\"");
        }
        st->readSettings(std::move(vars), std::move(kept));
    }

    // ------------------------------------------------------------ blocks

    void blocks() {
        Pair p;
        std::string_view v;
        while (nextInSection(p, v)) {
            if (v != "BLOCK") {
                recordOf("BLOCKS", v, skipped_);
                continue;
            }
            Record r;
            recordOf("BLOCKS", v, r);
            auto b = std::make_shared<BlockDefinition>();
            for (auto& q : r) {
                if (q.code == 2) b->name = symbol(q, true);
                if (q.code == 10) b->base.x = real(q);
                if (q.code == 20) b->base.y = real(q);
                if (q.code == 30) b->base.z = real(q);
            }
            if (!limits::point(b->base)) outOfLimits(r, "el bloque \"" + b->name + "\"");
            if (auto k = keptProps(r, false)) b->blockXdata = k->xdata;
            if (auto x = recordXdata_.find(upper(b->name)); x != recordXdata_.end())
                b->recordXdata = x->second;
            std::vector<Entity*> styled;
            std::string u = upper(b->name);
            inPicture_ = u.rfind("*D", 0) == 0;
            inLayout_ = u.rfind("*PAPER_SPACE", 0) == 0;
            blockName_ = b->name;
            blockLine_ = p.line;
            entities(b->entities, false, styled);
            inPicture_ = inLayout_ = false;
            // Layout blocks and dimension pictures are made again on saving;
            // the pictures of dimensions the host keeps as read go with them.
            if (u.rfind("*D", 0) == 0 && pictures_.size() < kMostEntities) {
                for (auto& e : b->entities) e->readOwner(nullptr, {});
                pictures_.emplace(u, b);
            }
            // The other layouts' entities are in their blocks: kept with
            // their layouts (finish()). The active layout's come in
            // ENTITIES, but for writers that put them in its block.
            if (u.rfind("*PAPER_SPACE", 0) == 0) {
                styledEntities_.insert(styledEntities_.end(), styled.begin(), styled.end());
                if (u == "*PAPER_SPACE")
                    paperBlock_.insert(paperBlock_.end(), b->entities.begin(), b->entities.end());
                else if (!layoutBlocks_.emplace(u, b).second) {
                    lost_["(otras presentaciones)"] += b->entities.size();
                }
                continue;
            }
            // Model space's block holds nothing with most writers; what it
            // holds is model space's, as what ENTITIES holds is.
            if (u == "*MODEL_SPACE") {
                styledEntities_.insert(styledEntities_.end(), styled.begin(), styled.end());
                for (auto& e : b->entities) {
                    if (auto r = dynamic_cast<const BlockReference*>(e.get())) modelInserts_.push_back(r);
                    doc_.state().entities.push_back(e);
                }
                continue;
            }
            bool keep = validName(b->name) && u.rfind("*MODEL_SPACE", 0) != 0 && u.rfind("*D", 0) != 0 &&
                        !findBlock(doc_, b->name);
            if (!keep) {
                if (findBlock(doc_, b->name) && !b->entities.empty()) ++lost_["(bloque repetido)"];
                continue;
            }
            doc_.state().blocks.push_back(b);
            styledEntities_.insert(styledEntities_.end(), styled.begin(), styled.end());
        }
    }

    // ------------------------------------------------------------ entities

    // Reads entities up to ENDSEC (model space) or ENDBLK (a block); those
    // that name styles go to STYLED as well.
    void entities(std::vector<EntityPtr>& out, bool modelSpace, std::vector<Entity*>& styled) {
        Record& r = record_;
        for (;;) {
            t_.release();
            Pair p = zero();
            std::string type(trim(p.value));
            if (type == "ENDSEC" && modelSpace) return;
            if (type == "ENDBLK" && !modelSpace) {
                recordOf("BLOCKS", type, skipped_);
                return;
            }
            // A block cut short is told at its own line: the next block
            // or the section's end would otherwise be taken as its.
            if (!modelSpace && (type == "ENDSEC" || type == "EOF" || type == "BLOCK"))
                fail(blockLine_, "el bloque \"" + blockName_ + "\" no termina (falta su ENDBLK)");
            if (type == "ENDSEC" || type == "EOF") fail(p.line, "sección sin ENDSEC");
            EntityPtr e;
            try {
                recordInto(r);
                namesStyle_ = false;
                e = entity(type, r, p.line);
            } catch (const io::LongLine& l) {
                // In the entity's record or in one it reads after it.
                longLine(l, holder("ENTITIES", type, r));
            }
            if (!e) {
                ++lost_[type];
                continue;
            }
            bool paper = false;
            for (auto& q : r)
                if (q.code == 67 && integer(q) != 0) paper = true;
            if (++count_ > kMostEntities) fail(p.line, "demasiadas entidades");
            keptTooLong_ = false;
            common(e, r);
            // A picture's entities are the drawing's only through their
            // dimension and take no handle of their own: a drawing saved
            // and opened again then numbers what it holds as it did.
            // Layouts' entities take theirs once all is read (keepLayouts()).
            // Owned first: the drawing's code page counts their texts' bytes.
            e->readOwner(&doc_, inPicture_ || inLayout_ ? std::string() : doc_.NewHandle());
            // Dimension pictures are drawn again on saving, or written back
            // as read: only what a file holds is asked of them (their texts
            // among it).
            if (keptTooLong_ || !e->textsFitLines()) textTooLong(p.line, holder("ENTITIES", type, r));
            if (!inPicture_ && !e->fitsLimits()) entityOutOfLimits(type, r, p.line);
            for (auto& q : r)
                if (q.code == 5) {
                    std::string_view h = trim(q.value);
                    read_.push_back(
                        {static_cast<uint32_t>(handleText_.size()), static_cast<uint32_t>(h.size()), e});
                    handleText_ += h;
                }
            if (namesStyle_) styled.push_back(e.get());
            // Paper space (its active layout) is kept apart from model space.
            if (paper && modelSpace) {
                doc_.state().paper.push_back(std::move(e));
                continue;
            }
            if (type == "INSERT") insertLines_.push_back({e.get(), p.line});
            if (modelSpace && type == "INSERT")
                modelInserts_.push_back(static_cast<const BlockReference*>(e.get()));
            out.push_back(std::move(e));
        }
    }

    void common(const EntityPtr& ep, const Record& r) {
        Entity& e = *ep;
        const std::string* layer = &e.Layer();
        int color = e.Color();
        double ltscale = e.LinetypeScale();
        for (auto& p : r) {
            switch (p.code) {
                case 8:
                    layer = &layerNamed(p);
                    break;
                case 6:
                    entityLinetypes_.push_back({ep, symbol(p)});
                    break;
                case 62: {
                    long c = integer(p);
                    color = c >= 0 && c <= 256 ? static_cast<int>(c) : acByLayer;
                    break;
                }
                case 48: {
                    double s = real(p);
                    ltscale = s > 0 ? s : 1;
                    break;
                }
                default:
                    break;
            }
        }
        // Some writers put the common properties after the kind's own
        // marker: the host's kinds have no codes of their own among them.
        auto kept = keptProps(r, true, dynamic_cast<KeptEntity*>(&e) == nullptr);
        planeOf(e, r, kept);
        e.readCommon(*layer, color, ltscale, std::move(kept));
    }
    // The thickness and plane of the kinds that have them (a multiline
    // text's plane, whatever it is, is one of its own: multilinePlane()),
    // and a text's oblique angle, into K when not the plain ones. A mirrored plane
    // (0,0,-1) is brought into ours (fromMirroredPlane()): the thickness
    // then goes the other way.
    void planeOf(const Entity& e, const Record& r, std::shared_ptr<KeptProps>& k) {
        if (dynamic_cast<const MText*>(&e)) {
            Point x;
            if (!multilinePlane(r, x)) return;
            if (!limits::point(x)) outOfLimits(r, "la entidad");
            if (!k) k = std::make_shared<KeptProps>();
            k->tilted = true;
            k->extrusion = x;
            return;
        }
        const bool text = dynamic_cast<const Text*>(&e) != nullptr;
        if (!text && !dynamic_cast<const Line*>(&e) && !dynamic_cast<const Circle*>(&e) &&
            !dynamic_cast<const Arc*>(&e) && !dynamic_cast<const PolylineBase*>(&e))
            return;
        double thickness = realOf(r, 39, 0), oblique = text ? realOf(r, 51, 0) : 0;
        const Point x{realOf(r, 210, 0), realOf(r, 220, 0), realOf(r, 230, 1)};
        const bool flat = x.x == 0 && x.y == 0;
        if (flat && x.z < 0) thickness = -thickness;
        const bool tilted = !flat;
        if (thickness == 0 && oblique == 0 && !tilted) return;
        if (!limits::coordinate(thickness) || !limits::angle(oblique * kRad) || !limits::point(x))
            outOfLimits(r, "la entidad");
        if (!k) k = std::make_shared<KeptProps>();
        k->thickness = thickness;
        k->oblique = oblique;
        k->tilted = tilted;
        if (tilted) k->extrusion = x;
    }

    // Common properties of an entity's (ENTITY) or a table record's own
    // part that the host has no field for, kept as read.
    static bool keptProp(int c, bool entity) {
        if (entity) return c == 420 || c == 430 || c == 440 || c == 370 || c == 60 || c == 284;
        return c == 290 || c == 420 || c == 430 || c == 440 || c == 370;
    }
    // Those of R, and its extended data (from the first 1001 on); null when
    // it has neither. Plot style and material links are the file's own
    // objects, which the host does not keep: they are told as dropped.
    std::shared_ptr<KeptProps> keptProps(const Record& r, bool entity, bool anywhere = false) {
        std::shared_ptr<KeptProps> k;
        auto add = [&](std::vector<std::pair<int, std::string>> KeptProps::*to, const Pair& p) {
            if (!k) k = std::make_shared<KeptProps>();
            (k.get()->*to).push_back({p.code, isTextCode(p.code) ? text(p) : std::string(trim(p.value))});
            // A text (extended data's 1000 among them) that would not fit
            // on a line once written: an entity's is refused by its kind
            // (entities()), a table record's here.
            if (isTextCode(p.code) && !fits((k.get()->*to).back().second)) {
                if (!entity) textTooLong(r, "el registro de tabla \"" + shortened(nameOf(r)) + "\"");
                keptTooLong_ = true;
            }
        };
        bool own = true;  // in the entity's common part
        size_t i = 0;
        for (; i < r.size(); ++i) {
            const Pair& p = r[i];
            int c = p.code;
            if (c >= 1000) break;
            if (c == 100 && entity && !anywhere) own = trim(p.value) == "AcDbEntity";
            if (entity && own && (c == 390 || c == 347))
                ++lost_[c == 390 ? "(estilo de trazado)" : "(material)"];
            if (!own || !keptProp(c, entity)) continue;
            if (!isTextCode(c)) integer(p);  // a colour book's colour is named (430)
            add(&KeptProps::props, p);
        }
        for (; i < r.size(); ++i) {
            const Pair& p = r[i];
            if (p.code < 1000) continue;
            if (p.code == 1001 && appids_.size() < kMostTableRecords) {
                std::string a = symbol(p);
                appids_.emplace(upper(a), a);
            }
            if (p.code >= 1010 && p.code <= 1059) real(p);
            if (p.code >= 1060 && p.code <= 1071) integer(p);
            add(&KeptProps::xdata, p);
        }
        return k;
    }

    // The layer an entity's code 8 names, made when the drawing has none
    // yet. Drawings name few layers many times over: each name as written is
    // looked up once.
    const std::string& layerNamed(const Pair& p) {
        auto it = layerByValue_.find(p.value);
        if (it != layerByValue_.end()) return it->second;
        std::string n = symbol(p);
        if (!validName(n)) {
            // Its entities go to layer 0, told once the drawing is read.
            if (!n.empty() && longLayers_.size() < kMostTableRecords) longLayers_.insert(upper(n));
            n = "0";
        }
        bool isNew = false;
        const std::string& name = tableRecord(doc_.state().layers, n, &isNew)->Name();
        // A layer named only by its entities is a table record all the same.
        if (isNew) added(p.line);
        if (layerByValue_.size() >= kMostTableRecords) {
            layerScratch_ = name;
            return layerScratch_;
        }
        return layerByValue_.emplace(std::string(p.value), name).first->second;
    }

    // Each kind the host models reads its own record (its readDxf, beside
    // its writeDxf); the others are kept as read.
    EntityPtr entity(const std::string& type, const Record& r, size_t line) {
        using Read = EntityPtr (*)(Reading&);
        static constexpr std::pair<std::string_view, Read> kKinds[] = {
            {"LINE", &Line::readDxf},
            {"RAY", &Ray::readDxf},
            {"CIRCLE", &Circle::readDxf},
            {"ARC", &Arc::readDxf},
            {"LWPOLYLINE", &LWPolyline::readDxf},
            {"POLYLINE", &Polyline::readDxf},
            {"TEXT", &Text::readDxf},
            {"MTEXT", &MText::readDxf},
            {"INSERT", &BlockReference::readDxf},
            {"HATCH", &Hatch::readDxf},
            {"DIMENSION", &Dimension::readDxf},
        };
        const std::string_view kind = type;  // compared without measuring the names
        for (auto& [name, read] : kKinds)
            if (kind == name) {
                current_ = &r;
                line_ = line;
                return read(*this);
            }
        if (kind == "VERTEX" || kind == "SEQEND" || kind == "ATTRIB")
            fail(line, type + " fuera de una polilínea o bloque");
        return kept(type, r, {});
    }

    // What a kind reading its record asks of the reader (dxf_reading.h).
    Pair nextName() override { return zero(); }
    void nextRecord(Record& r) override { recordInto(r); }
    EntityPtr keepAsRead(const std::string& type, const Record& r,
                         const std::vector<std::pair<std::string, Record>>& subs) override {
        return kept(type, r, subs);
    }
    bool keepSubPairs(const Record& r, Pairs& out) override { return keepPairs(r, false, out); }
    void lost(const std::string& kind) override { ++lost_[kind]; }
    void reference(const std::shared_ptr<BlockReference>& ref) override { inserts_.push_back(ref); }
    void boundarySource(const std::shared_ptr<Hatch>& hatch, std::string handle) override {
        hatchSources_.push_back({hatch, std::move(handle)});
    }

    // ------------------------------------------------------------ kept kinds

    // Subclass markers of the kinds a file without them (R12) may hold, so
    // that they are written back as R2000 wants them.
    static const char* markerOf(const std::string& type, long flags) {
        if (type == "POINT") return "AcDbPoint";
        if (type == "SOLID" || type == "TRACE") return "AcDbTrace";
        if (type == "3DFACE") return "AcDbFace";
        if (type == "VIEWPORT") return "AcDbViewport";
        if (type == "POLYLINE")
            return flags & 64 ? "AcDbPolyFaceMesh" : flags & 16 ? "AcDbPolygonMesh" : "AcDb3dPolyline";
        return nullptr;
    }
    static const char* vertexMarker(long polyFlags, long vertexFlags) {
        if (polyFlags & 64) return vertexFlags & 64 ? "AcDbPolyFaceMeshVertex" : nullptr;
        return polyFlags & 16 ? "AcDbPolygonMeshVertex" : "AcDb3dPolylineVertex";
    }
    static bool isPointer(int c) {
        return (c >= 320 && c <= 369) || (c >= 390 && c <= 399) || c == 480 || c == 481;
    }

    // The pairs of R worth keeping: handles, owners, reactors, extension
    // dictionaries, material and plot style links and extended data are the
    // file's own and go; for the entity itself the common properties go too
    // (they are the entity's fields). False when R points to objects the
    // host cannot keep with it (images, multileaders...).
    bool keepPairs(const Record& r, bool main, std::vector<std::pair<int, std::string>>& out) {
        bool sawEntity = false, ownPart = false, sawMarker = false;
        bool mleaderPart = false, mleaderContext = false;  // in a multileader's own part, its context data
        for (auto& p : r) sawMarker = sawMarker || p.code == 100;
        for (size_t i = 0; i < r.size(); ++i) {
            const Pair& p = r[i];
            int c = p.code;
            if (c == 102) {
                if (trim(p.value).rfind("{", 0) == 0)
                    while (i + 1 < r.size() && !(r[i + 1].code == 102 && trim(r[i + 1].value) == "}")) ++i;
                ++i;
                continue;
            }
            // The extended data of the records after the entity's own
            // (attributes, vertices) stay with them; the entity's are its
            // fields (common()).
            if (c >= 1000 && !main) {
                if (c == 1001 && appids_.size() < kMostTableRecords) {
                    std::string a = symbol(p);
                    appids_.emplace(upper(a), a);
                }
                if (c >= 1010 && c <= 1059) real(p);
                if (c >= 1060 && c <= 1071) integer(p);
                out.push_back({c, isTextCode(c) ? text(p) : std::string(trim(p.value))});
                continue;
            }
            // A multiline's style: its handle in the file, linked once the
            // objects are read (keepObjects()).
            if (main && mline_ && c == 340) {
                mlineStyle_ = {static_cast<uint32_t>(out.size()), std::string(trim(p.value))};
                out.push_back({c, "0"});
                continue;
            }
            // A multileader's links, made once the objects are read
            // (keepObjects()): its style, a kept object; the linetype, text
            // style and blocks it names, by name; any other (its block's
            // attribute definitions) goes, written as none.
            if (main && mleader_ && c == 100) mleaderPart = trim(p.value) == "AcDbMLeader";
            if (main && mleader_ && mleaderPart) {
                if (c == 300 || c == 301) mleaderContext = c == 300;
                if (isPointer(c)) {
                    const auto at = static_cast<uint32_t>(out.size());
                    const KeptObject::To to = mleaderLinkTo(c, mleaderContext);
                    std::string h(trim(p.value));
                    if (c == 340 && !mleaderContext)
                        mleaderStyle_ = {at, h};
                    else if (to != KeptObject::To::none)
                        mleaderLinks_.push_back({at, to, h});
                    else if (!h.empty() && h != "0")
                        ++lost_["(enlace de objeto)"];
                    out.push_back({c, "0"});
                    continue;
                }
            }
            // An image's definition: its handle in the file, linked once
            // the objects are read; its reactor is made anew on saving.
            if (main && image_ && (c == 340 || c == 360)) {
                if (c == 340 && imageDef_.second.empty())
                    imageDef_ = {static_cast<uint32_t>(out.size()), std::string(trim(p.value))};
                out.push_back({c, "0"});
                continue;
            }
            // A viewport's frozen layers: linked by name, to the handle the
            // layer is written under.
            if (main && viewport_ && (c == 331 || c == 341)) {
                auto layer = layerHandles_.find(std::string(trim(p.value)));
                if (layer == layerHandles_.end() || !validName(layer->second)) {
                    ++lost_["(capa congelada en ventana)"];
                    continue;
                }
                frozenLayers_.push_back({static_cast<uint32_t>(out.size()), layer->second});
                out.push_back({c, "0"});
                continue;
            }
            // A wipeout's links to an image definition and its reactor
            // point to nothing a wipeout needs: written as none.
            if (main && wipeout_ && (c == 340 || c == 360)) {
                out.push_back({c, "0"});
                continue;
            }
            if (c == 5 || c == 330 || c == 360 || c == 347 || c == 390 || c >= 1000 || c == 999) continue;
            // A leader's annotation is an entity of its own: the link goes,
            // told as dropped.
            if (main && c == 340 && leader_) {
                std::string h(trim(p.value));
                if (!h.empty() && h != "0") ++lost_["(anotación de directriz)"];
                continue;
            }
            if (isPointer(c)) return false;
            if (main && (c == 8 || c == 6 || c == 62 || c == 48)) continue;
            if (c == 100 && main && !sawEntity && trim(p.value) == "AcDbEntity") {
                sawEntity = true;
                ownPart = true;
                continue;
            }
            if (c == 100) ownPart = false;
            // Paper space and the common properties are the entity's fields.
            if (main && (ownPart || !sawMarker) && (c == 67 || c == 410 || keptProp(c, true))) continue;
            if ((c >= 10 && c <= 59) || (c >= 110 && c <= 149) || (c >= 210 && c <= 239) ||
                (c >= 460 && c <= 469))
                real(p);
            else if ((c >= 60 && c <= 99) || (c >= 170 && c <= 179) || (c >= 270 && c <= 289) ||
                     (c >= 370 && c <= 389) || (c >= 400 && c <= 409) || (c >= 420 && c <= 429) ||
                     (c >= 440 && c <= 459) || (c >= 280 && c <= 299))
                integer(p);
            out.push_back({c, isTextCode(c) ? text(p) : std::string(trim(p.value))});
        }
        return true;
    }
    // What a multileader's link of code C names (in its context data or
    // not): a linetype, text style or block; none for its style and
    // attribute definitions.
    static KeptObject::To mleaderLinkTo(int c, bool context) {
        using To = KeptObject::To;
        if (context) return c == 340 ? To::textStyle : c == 341 ? To::block : To::none;
        if (c == 341) return To::linetype;
        if (c == 343) return To::textStyle;
        return c == 342 || c == 344 || c == 345 ? To::block : To::none;
    }
    // The drawing entities kept as read; anything else in an entity list
    // (table records, objects, section names out of place) is not one.
    static bool keptKind(const std::string& type) {
        static const std::set<std::string> kinds = {"SPLINE",
                                                    "ELLIPSE",
                                                    "POINT",
                                                    "SOLID",
                                                    "TRACE",
                                                    "3DFACE",
                                                    "XLINE",
                                                    "POLYLINE",
                                                    "DIMENSION",
                                                    "ARC_DIMENSION",
                                                    "LARGE_RADIAL_DIMENSION",
                                                    "TOLERANCE",
                                                    "SHAPE",
                                                    "ATTDEF",
                                                    "REGION",
                                                    "3DSOLID",
                                                    "BODY",
                                                    "SURFACE",
                                                    "MESH",
                                                    "HELIX",
                                                    "VIEWPORT",
                                                    "LEADER",
                                                    "WIPEOUT",
                                                    "MLINE",
                                                    "MULTILEADER",
                                                    "IMAGE"};
        return kinds.count(type) != 0;
    }
    // What a reader would refuse or mend of the kept kinds it checks.
    static bool soundKept(const std::string& type, const Record& r) {
        if (type == "SPLINE") {
            bool points = false;
            for (auto& p : r) points = points || p.code == 10 || p.code == 11;
            return intOf(r, 71, 0) >= 1 && points;
        }
        if (type == "ELLIPSE") {
            double ratio = realOf(r, 40, 0);
            return ratio > 0 && ratio <= 1 && geom::len(pointOf(r, 11)) > 0;
        }
        return true;
    }

    // An entity of a kind the host does not model, with the records that
    // follow it (a 3D polyline's vertices and end marker).
    EntityPtr kept(const std::string& type, const Record& r,
                   const std::vector<std::pair<std::string, Record>>& subs) {
        if (!keptKind(type) || !soundKept(type, r)) return nullptr;
        std::vector<KeptEntity::Record> records;
        KeptEntity::Record main{type, {}};
        leader_ = type == "LEADER";
        wipeout_ = type == "WIPEOUT";
        mline_ = type == "MLINE";
        mlineStyle_ = {};
        mleader_ = type == "MULTILEADER";
        mleaderStyle_ = {};
        mleaderLinks_.clear();
        image_ = type == "IMAGE";
        imageDef_ = {};
        viewport_ = type == "VIEWPORT";
        frozenLayers_.clear();
        bool sound = keepPairs(r, true, main.pairs);
        viewport_ = false;
        // Every image written names its reactor, made on saving.
        if (sound && type == "IMAGE" && !imageDef_.second.empty() &&
            std::none_of(main.pairs.begin(), main.pairs.end(), [](auto& q) { return q.first == 360; }))
            main.pairs.insert(main.pairs.begin() + imageDef_.first + 1, {360, "0"});
        leader_ = wipeout_ = mline_ = mleader_ = image_ = false;
        if (!sound) return nullptr;
        long flags = intOf(r, 70, 0);
        bool marked = hasMarker(main.pairs);
        if (!marked && (type == "DIMENSION" || type == "ATTDEF" || type == "SHAPE")) {
            main.pairs = withMarkers(type, main.pairs, flags);
            main.pairs.erase(main.pairs.begin());  // the writer's head gives "AcDbEntity"
        } else if (!marked) {
            const char* m = markerOf(type, flags);
            if (!m) return nullptr;  // an old-style record of a kind with many subclasses
            main.pairs.insert(main.pairs.begin(), {100, m});
        }
        records.push_back(std::move(main));
        for (auto& [subType, sr] : subs) {
            KeptEntity::Record sub{subType, {}};
            if (!keepPairs(sr, false, sub.pairs)) return nullptr;
            if (!marked) {
                // Old style: the layer first, then the markers of the kind.
                std::vector<std::pair<int, std::string>> v{{100, "AcDbEntity"}, {8, "0"}};
                if (subType == "VERTEX") {
                    long vf = intOf(sr, 70, 0);
                    const char* vm = vertexMarker(flags, vf);
                    if (vm || !(vf & 128)) v.push_back({100, "AcDbVertex"});
                    v.push_back({100, vm ? vm : "AcDbFaceRecord"});
                }
                for (auto& pr : sub.pairs)
                    if (pr.first != 8) v.push_back(pr);
                sub.pairs = std::move(v);
            }
            records.push_back(std::move(sub));
        }
        auto e = std::make_shared<KeptEntity>(std::move(records));
        for (auto& [at, layer] : frozenLayers_)
            e->readRecordLink(at, static_cast<int>(KeptObject::To::layer), layer);
        if (type == "MLINE") multilines_.push_back({e, mlineStyle_.first, mlineStyle_.second});
        if (type == "MULTILEADER")
            multileaders_.push_back({e, mleaderStyle_.first, mleaderStyle_.second, std::move(mleaderLinks_)});
        if (type == "IMAGE") images_.push_back({e, imageDef_.first, imageDef_.second});
        if (type == "DIMENSION" || type == "ARC_DIMENSION" || type == "LARGE_RADIAL_DIMENSION") {
            std::string block;
            for (auto& p : r)
                if (p.code == 2) block = upper(symbol(p, true));
            pendingPictures_.push_back({e, block});
        }
        namesStyle_ = true;
        return e;
    }

    // ------------------------------------------------------------ objects

    void objects() {
        std::vector<std::pair<std::string, std::string>> names;  // name, handle
        std::map<std::string, std::vector<std::string>> groups;  // handle -> members
        // Dictionaries by handle: their entries (name, handle); and the
        // pairs of variables (DICTIONARYVAR) by handle.
        std::map<std::string, std::vector<std::pair<std::string, std::string>>> dicts;
        std::map<std::string, std::vector<std::pair<int, std::string>>> vars;
        std::string root;
        Pair p;
        std::string_view v;
        while (nextInSection(p, v)) {
            Record r;
            recordOf("OBJECTS", v, r);
            std::string handle;
            for (auto& q : r)
                if (q.code == 5) {
                    handle = std::string(trim(q.value));
                    break;
                }
            // Every object but groups and layouts, which the host writes
            // itself, may be kept as read (finish()).
            if (v != "GROUP" && v != "LAYOUT") objects_.add(v, r, [this](const Pair& q) { return text(q); });
            // The applications its extended data names are registered, as
            // an entity's are.
            for (auto& q : r)
                if (q.code == 1001 && appids_.size() < kMostTableRecords) {
                    std::string a = symbol(q);
                    appids_.emplace(upper(a), a);
                }
            if (v == "DICTIONARY" || v == "ACDBDICTIONARYWDFLT") {
                std::string name;
                std::vector<std::pair<std::string, std::string>> entries;
                for (auto& q : r) {
                    if (q.code == 3) name = symbol(q, true);
                    if ((q.code == 350 || q.code == 360) && !name.empty() && names.size() < kMostEntities) {
                        names.push_back({name, std::string(trim(q.value))});
                        entries.push_back(names.back());
                        name.clear();
                    }
                }
                // The first dictionary is the root one, which names the others.
                if (v == "DICTIONARY" && root.empty()) root = handle.empty() ? "-" : handle;
                if (v == "DICTIONARY" && objectsRoot_.empty()) objectsRoot_ = root;
                if (v == "DICTIONARY" && !handle.empty() && dicts.size() < kMostEntities)
                    dicts[handle] = std::move(entries);
            } else if (v == "GROUP") {
                std::vector<std::string> members;
                for (auto& q : r)
                    if (q.code == 340) members.push_back(std::string(trim(q.value)));
                if (!handle.empty() && groups.size() < kMostEntities) groups[handle] = std::move(members);
            } else if (v == "LAYOUT") {
                layout(r);
            } else if (v == "DICTIONARYVAR" && !handle.empty() && vars.size() < limits::kMostKeptVariables) {
                // A variable: its schema and value.
                auto& kept = vars[handle];
                for (auto& q : r)
                    if (q.code == 280 || q.code == 1) {
                        if (q.code == 280) integer(q);
                        kept.push_back({q.code, q.code == 1 ? text(q) : std::string(trim(q.value))});
                        if (q.code == 1 && !fits(kept.back().second))
                            textTooLong(r, "la variable de diccionario");
                    }
            }
        }
        // The root's dictionaries that hold only variables are kept with
        // them, under their names.
        if (auto top = dicts.find(root); top != dicts.end()) {
            for (auto& [name, sub] : top->second) {
                auto d = dicts.find(sub);
                if (d == dicts.end() || d->second.empty() || sameName(name, "ACAD_GROUP") ||
                    sameName(name, "ACAD_LAYOUT") || !validName(name))
                    continue;
                bool onlyVars = true;
                for (auto& [n, vh] : d->second) onlyVars = onlyVars && vars.count(vh) && validName(n);
                if (!onlyVars) continue;
                KeptDictionary kept{name, {}};
                for (auto& [n, vh] : d->second) {
                    kept.vars.push_back({n, vars[vh]});
                    objects_.hostOwn(vh);
                }
                objects_.hostOwn(sub);
                objects_.hostName(name);
                doc_.state().keptDictionaries.push_back(std::move(kept));
            }
        }
        for (auto& [name, h] : names) {
            auto g = groups.find(h);
            if (g == groups.end()) continue;
            bool kept = validName(name) && name[0] != '*' && !doc_.state().groups.contains(name);
            if (!kept) {
                // Unnamed groups and a name given twice are not the host's.
                ++lost_["OBJECTS/GROUP"];
                groups.erase(g);
                continue;
            }
            auto grp = std::make_shared<Group>(name, &doc_);
            pendingGroups_.push_back({grp, g->second});
            doc_.state().groups.push_back(grp);
            groups.erase(g);
        }
        lost_["OBJECTS/GROUP"] += groups.size();  // in no dictionary
        if (lost_["OBJECTS/GROUP"] == 0) lost_.erase("OBJECTS/GROUP");
    }

    // A layout: its name and plot settings as read; the active one is that
    // of the block record "*Paper_Space", the others keep their blocks'
    // entities (finish()); the model's is made again.
    void layout(const Record& r) {
        std::string record, viewport;
        auto kept = std::make_shared<KeptLayout>();
        bool inLayout = false, inPlot = false;
        size_t links = 0;
        for (size_t i = 0; i < r.size(); ++i) {
            const Pair& q = r[i];
            const int c = q.code;
            if (c == 102) {
                if (trim(q.value).rfind("{", 0) == 0)
                    while (i + 1 < r.size() && !(r[i + 1].code == 102 && trim(r[i + 1].value) == "}")) ++i;
                ++i;
                continue;
            }
            if (c == 100) {
                inPlot = trim(q.value) == "AcDbPlotSettings";
                inLayout = trim(q.value) == "AcDbLayout";
                continue;
            }
            if (!inPlot && !inLayout) continue;
            if (c == 330 && inLayout) {
                record = std::string(trim(q.value));
                continue;
            }
            if (c == 1 && inLayout) {
                kept->name = text(q);
                continue;
            }
            if (c == 331 && inLayout) {  // its viewport, an entity of its own
                viewport = std::string(trim(q.value));
                continue;
            }
            if (isPointer(c) || c == 5 || c >= 1000 || c == 999) {
                std::string h(trim(q.value));
                if (c < 1000 && c != 999 && !h.empty() && h != "0") ++links;
                continue;
            }
            if ((c >= 10 && c <= 59) || (c >= 140 && c <= 149))
                real(q);
            else if ((c >= 60 && c <= 99) || (c >= 170 && c <= 179) || (c >= 270 && c <= 299))
                integer(q);
            auto& to = inPlot ? kept->plot : kept->layout;
            to.push_back({c, isTextCode(c) ? text(q) : std::string(trim(q.value))});
            if (kept->plot.size() + kept->layout.size() > limits::kMostLayoutPairs)
                outOfLimits(r, "la presentación \"" + shortened(kept->name) + "\"");
            if (isTextCode(c) && !fits(to.back().second))
                textTooLong(r, "la presentación \"" + shortened(kept->name) + "\"");
        }
        auto b = blockRecordHandles_.find(record);
        std::string owner = b == blockRecordHandles_.end() ? std::string() : upper(b->second);
        if (owner == "*MODEL_SPACE" || (owner.empty() && upper(kept->name) == "MODEL")) return;
        bool active = owner == "*PAPER_SPACE" && !doc_.state().paperLayout;
        bool other = owner.size() > 12 && owner.rfind("*PAPER_SPACE", 0) == 0;
        if ((!active && !other) || !validName(kept->name) || upper(kept->name) == "MODEL") {
            ++lost_["OBJECTS/LAYOUT"];
            return;
        }
        if (other) {
            // Named once all are read (finish()).
            otherLayouts_.push_back({kept, owner, viewport, links});
            return;
        }
        if (links) lost_["(enlace de presentación)"] += links;
        if (!viewport.empty() && viewport != "0") layoutViewports_.push_back({kept, viewport});
        doc_.state().paperLayout = std::move(kept);
    }
    // The other layouts read keep their blocks' entities, each block one
    // layout's; their names are the layouts' own, each given once (the
    // active one's first). A layout that cannot be kept is told as dropped,
    // and so are its entities and those of blocks no layout kept.
    // The entities of layouts' blocks are numbered here, after model and
    // paper space, in the order the writer writes them: where the blocks
    // stood among the others then makes no difference to the handles, and
    // a drawing saved and opened again numbers them as it did.
    void keepLayouts() {
        auto& s = doc_.state();
        auto number = [&](const std::vector<EntityPtr>& entities) {
            for (auto& e : entities) e->readOwner(&doc_, doc_.NewHandle());
        };
        number(paperBlock_);
        s.paper.insert(s.paper.end(), paperBlock_.begin(), paperBlock_.end());
        std::vector<std::string> names{s.paperLayout ? s.paperLayout->name : "Layout1", "Model"};
        for (auto& [kept, record, viewport, links] : otherLayouts_) {
            bool named = std::any_of(names.begin(), names.end(),
                                     [&k = kept](const std::string& n) { return sameName(n, k->name); });
            auto block = layoutBlocks_.find(record);
            if (named || block == layoutBlocks_.end()) {
                ++lost_["OBJECTS/LAYOUT"];
                continue;
            }
            kept->entities = std::move(block->second->entities);
            layoutBlocks_.erase(block);
            number(kept->entities);
            names.push_back(kept->name);
            if (links) lost_["(enlace de presentación)"] += links;
            if (!viewport.empty() && viewport != "0") layoutViewports_.push_back({kept, viewport});
            s.otherLayouts.push_back(kept);
        }
        for (auto& [name, block] : layoutBlocks_)
            if (!block->entities.empty()) lost_["(otras presentaciones)"] += block->entities.size();
    }

    // ------------------------------------------------------------ links

    void finish() {
        auto& s = doc_.state();
        for (auto& [layer, name] : layerLinetypes_) {
            auto lt = findLinetype(doc_, name);
            layer->readLinetype(
                lt && !sameName(name, "ByLayer") && !sameName(name, "ByBlock") ? lt->Name() : "Continuous");
        }
        for (auto& [e, name] : entityLinetypes_) {
            auto lt = findLinetype(doc_, name);
            e->readLinetype(lt ? lt->Name() : "ByLayer");
        }
        keepLayouts();
        for (auto& e : s.paper)
            if (auto k = dynamic_cast<KeptEntity*>(e.get()); k && k->DxfName() == "VIEWPORT")
                k->readR12View();
        // References to blocks that are not in the file are dropped, and so
        // are kept dimensions without their picture.
        std::vector<const Entity*> orphans;
        for (auto& ins : inserts_)
            if (!findBlock(doc_, ins->Name()))
                orphans.push_back(ins.get());
            else
                ins->readName(findBlock(doc_, ins->Name())->name);
        for (auto& [dim, block] : pendingPictures_) {
            auto it = pictures_.find(block);
            if (it == pictures_.end())
                orphans.push_back(dim.get());
            else
                dim->readPicture(it->second);
        }
        for (const Entity* o : orphans) {
            auto k = dynamic_cast<const KeptEntity*>(o);
            ++lost_[k ? k->DxfName() : "INSERT"];
        }

        std::sort(orphans.begin(), orphans.end());
        if (!orphans.empty()) {
            auto drop = [&](std::vector<EntityPtr>& v) {
                v.erase(std::remove_if(v.begin(), v.end(),
                                       [&](const EntityPtr& e) {
                                           return std::binary_search(orphans.begin(), orphans.end(), e.get());
                                       }),
                        v.end());
            };
            drop(s.entities);
            drop(s.paper);
            for (auto& l : s.otherLayouts) drop(l->entities);
            for (auto& b : s.blocks) drop(b->entities);
        }
        // A block that (through others) contains itself would never end, and
        // nesting that multiplies beyond reason would stall every redraw.
        std::vector<double> sizes;
        size_t at = t_.lineNo();
        // An array reference too large is named by its handle in the file,
        // at its line.
        auto named = [&](const BlockReference& ref) {
            for (auto& [e, line] : insertLines_)
                if (e == &ref) at = line;
            for (auto& h : read_)
                if (h.entity.get() == &ref)
                    return " de identificador " + handleText_.substr(h.at, std::min<size_t>(h.size, 16));
            return std::string();
        };
        if (std::string fault = measureNesting(doc_, modelInserts_, &sizes, named); !fault.empty())
            fail(at, fault);
        for (size_t i = 0; i < s.blocks.size(); ++i) s.blocks[i]->expanded = sizes[i];
        // Only groups, hatch boundaries, the layouts' viewports and kept
        // objects look entities up by their handles in the file: the index
        // is made for them alone, the last entity read under a handle
        // winning.
        if (!pendingGroups_.empty() || !hatchSources_.empty() || !layoutViewports_.empty()) indexHandles();
        for (auto& [g, members] : pendingGroups_)
            for (auto& h : members) {
                auto it = handles_.find(h);
                if (it != handles_.end()) g->readItem(*it->second);
            }
        for (auto& [layout, h] : layoutViewports_) {
            auto it = handles_.find(h);
            if (it != handles_.end() && (*it->second)->ObjectName() == "AcDbViewport")
                layout->viewport = *it->second;
            else
                ++lost_["(enlace de presentación)"];
        }
        for (auto& [h, ref] : hatchSources_) {
            auto it = handles_.find(ref);
            if (it != handles_.end()) h->readSource(*it->second);
        }
        keepObjects(orphans);
        // Texts and dimensions name styles the drawing has (those of the
        // drawing: in model space and kept blocks, references not dropped).
        const auto fixStyles = [this](std::string& style, bool dimStyle) {
            if (dimStyle)
                fixDimStyle(style);
            else
                fixStyle(style);
        };
        for (Entity* e : styledEntities_) {
            if (std::binary_search(orphans.begin(), orphans.end(), e)) continue;
            e->styleNames(fixStyles);
        }
        {
            std::string dimText = docText(doc_, "DIMTXSTY", "Standard");
            fixStyle(dimText);
            s.vars["DIMTXSTY"] = dimText;
        }
        // Attributes name styles the drawing has.
        for (auto& ins : inserts_) ins->styleNames(fixStyles);
        // Complex linetypes name their text styles; shapes need shape files,
        // which are not kept.
        for (LinetypeRecord* lt : linetypeStyles_) lt->nameElementStyles(styleHandles_, lost_);
        // Dimension styles name arrow blocks and linetypes the drawing
        // has, or those links are told as dropped.
        for (auto& [st, code, byHandle, value] : dimStyleLinks_) {
            bool linetype = code >= 345;
            std::string name = value;
            if (byHandle) {
                auto& names = linetype ? linetypeHandles_ : blockRecordHandles_;
                auto it = names.find(value);
                name = it == names.end() ? std::string() : it->second;
            }
            bool found = linetype ? findLinetype(doc_, name) != nullptr : findBlock(doc_, name) != nullptr;
            if (!found || !st->readLink(code, linetype ? findLinetype(doc_, name)->Name()
                                                       : findBlock(doc_, name)->name))
                ++lost_["(enlace de estilo de cota)"];
        }
        for (auto& [u, name] : appids_)
            if (u != "ACAD") s.appids.push_back(name);
        for (auto& [kind, n] : lost_) s.dropped[spanishKind(kind)] += n;
        if (auto l = findLayer(doc_, clayer_)) s.activeLayer = l;
        if (auto t = s.textStyles.find(textStyle_)) s.activeTextStyle = t;
        if (auto d = s.dimStyles.find(dimStyle_)) s.activeDimStyle = d;
    }
    // The entities read by their handles in the file, made once.
    void indexHandles() {
        if (indexed_) return;
        indexed_ = true;
        handles_.reserve(read_.size());
        for (auto& [at, size, e] : read_) handles_[std::string_view(handleText_).substr(at, size)] = &e;
    }
    // The objects kept as read, their links to entities and table records
    // by what they point to (ORPHANS: entities read that are dropped).
    void keepObjects(const std::vector<const Entity*>& orphans) {
        using To = KeptObject::To;
        auto& s = doc_.state();
        auto outside = [&](const std::string& h, KeptObject::Link& l) {
            indexHandles();  // kept objects seldom link to entities: made when one does
            if (auto it = handles_.find(h); it != handles_.end()) {
                const EntityPtr& e = *it->second;
                if (e->Handle().empty() || std::binary_search(orphans.begin(), orphans.end(), e.get()))
                    return false;
                l.to = To::entity;
                l.entity = e;
                return true;
            }
            auto named = [&](const std::map<std::string, std::string>& handles, To to, auto find) {
                auto it = handles.find(h);
                if (it == handles.end()) return false;
                auto record = find(it->second);
                if (!record) return false;
                l.to = to;
                l.name = record->Name();
                return true;
            };
            return named(layerHandles_, To::layer,
                         [&](const std::string& n) { return findLayer(doc_, n); }) ||
                   named(linetypeHandles_, To::linetype,
                         [&](const std::string& n) { return findLinetype(doc_, n); }) ||
                   named(styleHandles_, To::textStyle,
                         [&](const std::string& n) { return s.textStyles.find(n); }) ||
                   named(dimStyleHandles_, To::dimStyle,
                         [&](const std::string& n) { return s.dimStyles.find(n); }) ||
                   named(blockRecordHandles_, To::block,
                         [&](const std::string& n) { return findBlock(doc_, n); });
        };
        // The kinds of the entities kept as read, asked for the classes.
        std::set<std::string> keptKinds;
        bool surveyed = false;
        auto entityKind = [&](const std::string& type) {
            if (!surveyed) {
                surveyed = true;
                auto note = [&](const std::vector<EntityPtr>& v) {
                    for (auto& e : v)
                        if (typeid(*e) == typeid(KeptEntity))
                            keptKinds.insert(static_cast<KeptEntity&>(*e).DxfName());
                };
                note(s.entities);
                note(s.paper);
                for (auto& b : s.blocks) note(b->entities);
            }
            return keptKinds.count(type) != 0;
        };
        objects_.finish(s, objectsRoot_, outside, entityKind, lost_);
        // A multiline is drawn by its style: without it, it is not kept.
        std::vector<const Entity*> unstyled;
        for (auto& [e, pair, style] : multilines_) {
            auto place = objects_.placeOf(style);
            if (place && s.keptObjects[*place].type == "MLINESTYLE")
                e->readObjectLink(pair, *place);
            else
                unstyled.push_back(e.get());
        }
        // So is a multileader; the records it names are linked by name,
        // or the links go.
        for (auto& [e, pair, style, links] : multileaders_) {
            auto place = objects_.placeOf(style);
            if (!place || s.keptObjects[*place].type != "MLEADERSTYLE") {
                unstyled.push_back(e.get());
                continue;
            }
            e->readObjectLink(pair, *place);
            for (auto& [at, to, handle] : links) {
                KeptObject::Link l;
                if (outside(handle, l) && l.to == to)
                    e->readRecordLink(at, static_cast<int>(to), l.name);
                else if (!handle.empty() && handle != "0")
                    ++lost_["(enlace de objeto)"];
            }
        }
        // And an image shows its definition's picture.
        for (auto& [e, pair, def] : images_) {
            auto place = objects_.placeOf(def);
            if (place && s.keptObjects[*place].type == "IMAGEDEF")
                e->readObjectLink(pair, *place);
            else
                unstyled.push_back(e.get());
        }
        if (!unstyled.empty()) {
            std::sort(unstyled.begin(), unstyled.end());
            auto drop = [&](std::vector<EntityPtr>& v) {
                std::erase_if(v, [&](const EntityPtr& e) {
                    if (!std::binary_search(unstyled.begin(), unstyled.end(), e.get())) return false;
                    ++lost_[static_cast<const KeptEntity&>(*e).DxfName()];
                    e->readDropped();  // nothing written links to it
                    return true;
                });
            };
            drop(s.entities);
            drop(s.paper);
            for (auto& l : s.otherLayouts) drop(l->entities);
            for (auto& b : s.blocks) drop(b->entities);
        }
        for (auto& [name, code, handle] : headerLinks_) {
            if (auto place = objects_.placeOf(handle))
                s.keptHeaderLinks.push_back({name, code, *place});
            else
                ++lost_["(variable de cabecera)"];
        }
        if (!longLayers_.empty()) lost_["(capa de nombre largo)"] += longLayers_.size();
        for (auto& [layer, handle] : layerMaterials_) {
            if (auto place = objects_.placeOf(handle))
                layer->readMaterial(*place);
            else
                ++lost_["(material de capa)"];
        }
    }

    // What the user is told of a kind not kept.
    static std::string spanishKind(const std::string& kind) {
        static const std::map<std::string, std::string> names = {
            {"(estilo de trazado)", "estilos de trazado de entidades"},
            {"(material)", "materiales de entidades"},
            {"(material de capa)", "materiales de capas"},
            {"(capa congelada en ventana)", "capas congeladas en ventanas que faltan"},
            {"(capa de nombre largo)",
             "capas de nombre demasiado largo o no válido (sus entidades pasan a la capa 0)"},
            {"(forma de tipo de línea)", "formas de tipos de línea complejos"},
            {"(texto de tipo de línea)", "textos de tipos de línea complejos"},
            {"(otras presentaciones)", "entidades de otras presentaciones"},
            {"(bloque repetido)", "bloques de nombre repetido"},
            {"(VIEW)", "vistas guardadas (VIEW)"},
            {"(variable de cabecera)", "variables de la cabecera que enlazan objetos"},
            {"(enlace de estilo de cota)",
             "bloques de flecha o tipos de línea de estilos de cota que faltan"},
            {"(enlace de presentación)", "enlaces de la presentación a otros objetos"},
            {"(anotación de directriz)", "enlaces de directrices a su anotación"},
            {"(enlace de objeto)", "enlaces de objetos guardados a lo que no se guarda"},
            {"OBJECTS/LAYOUT", "presentaciones (LAYOUT)"},
            {"OBJECTS/GROUP", "grupos sin nombre o de nombre repetido (GROUP)"},
            {"OBJECTS/XRECORD", "datos de extensión (XRECORD)"},
            {"OBJECTS/IMAGEDEF", "definiciones de imagen (IMAGEDEF)"},
            {"OBJECTS/MATERIAL", "materiales (MATERIAL)"},
            {"OBJECTS/MLINESTYLE", "estilos de línea múltiple (MLINESTYLE)"},
            {"OBJECTS/MLEADERSTYLE", "estilos de directriz múltiple (MLEADERSTYLE)"},
            {"OBJECTS/TABLESTYLE", "estilos de tabla (TABLESTYLE)"},
            {"OBJECTS/VISUALSTYLE", "estilos visuales (VISUALSTYLE)"},
            {"OBJECTS/SCALE", "escalas de anotación (SCALE)"},
            {"OBJECTS/DICTIONARYVAR", "variables guardadas en diccionarios (DICTIONARYVAR)"},
            {"OBJECTS/PLOTSETTINGS", "configuraciones de trazado (PLOTSETTINGS)"},
            {"(UCS)", "sistemas de coordenadas guardados (UCS)"},
            {"IMAGE", "imágenes (IMAGE)"},
            {"WIPEOUT", "coberturas (WIPEOUT)"},
            {"LEADER", "directrices (LEADER)"},
            {"MULTILEADER", "directrices múltiples (MULTILEADER)"},
            {"MLINE", "líneas múltiples (MLINE)"},
            {"INSERT", "referencias a bloques que faltan o sin escala (INSERT)"},
        };
        auto it = names.find(kind);
        if (it != names.end()) return it->second;
        if (kind.rfind("OBJECTS/", 0) == 0) return "objetos " + kind.substr(8) + " (" + kind.substr(8) + ")";
        return "entidades " + kind;
    }
    void fixStyle(std::string& style) {
        auto t = doc_.state().textStyles.find(style);
        style = t ? t->Name() : "Standard";
    }
    void fixDimStyle(std::string& style) {
        auto d = doc_.state().dimStyles.find(style);
        style = d ? d->Name() : "Standard";
    }
    Tokens t_;
    Document& doc_;
    size_t count_ = 0, records_ = 0;
    std::string clayer_ = "0", textStyle_ = "Standard", dimStyle_ = "Standard";
    std::map<acad::Layer*, std::string> layerLinetypes_;
    std::vector<std::pair<acad::Layer*, std::string>> layerMaterials_;  // and their handles in the file
    std::map<std::string, std::string> styleHandles_;                   // STYLE handle -> name
    // Layer names by code 8 values as written (see layerNamed).
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
    };
    std::unordered_map<std::string, std::string, Hash, std::equal_to<>> layerByValue_;
    std::string layerScratch_;
    Record record_;           // room used again from record to record
    bool inPicture_ = false;  // reading a dimension's picture block
    bool inLayout_ = false;   // reading a layout's block
    std::string blockName_;   // the block being read, and
    size_t blockLine_ = 0;    // the line of its BLOCK
    bool leader_ = false;     // keeping a leader's pairs
    bool wipeout_ = false;    // keeping a wipeout's pairs
    bool viewport_ = false;   // keeping a viewport's pairs
    bool sawUnits_ = false;   // the header gives $INSUNITS
    // Layers of names no table holds (too long or with control
    // characters), in upper case.
    std::set<std::string> longLayers_;
    std::vector<std::pair<uint32_t, std::string>> frozenLayers_;  // its frozen layers: pair, name
    bool mline_ = false;                                          // keeping a multiline's pairs
    std::pair<uint32_t, std::string> mlineStyle_;  // its style link: the pair's place, the handle read
    // Multilines read and their style links, made once the objects are.
    struct Multiline {
        std::shared_ptr<KeptEntity> entity;
        uint32_t pair;
        std::string style;
    };
    std::vector<Multiline> multilines_;
    bool mleader_ = false;                           // keeping a multileader's pairs
    std::pair<uint32_t, std::string> mleaderStyle_;  // its style link, as a multiline's
    // Its links to table records and blocks: the pair's place, what it
    // names, the handle read.
    std::vector<std::tuple<uint32_t, KeptObject::To, std::string>> mleaderLinks_;
    struct Multileader {
        std::shared_ptr<KeptEntity> entity;
        uint32_t pair;
        std::string style;
        std::vector<std::tuple<uint32_t, KeptObject::To, std::string>> links;
    };
    std::vector<Multileader> multileaders_;
    bool image_ = false;                         // keeping an image's pairs
    std::pair<uint32_t, std::string> imageDef_;  // its definition link, as MLINESTYLE_
    std::vector<Multiline> images_;              // images read and their definitions
    std::vector<Entity*> styledEntities_;
    std::vector<const BlockReference*> modelInserts_;            // references read into model space
    std::vector<std::pair<const Entity*, size_t>> insertLines_;  // and every reference's line
    std::vector<std::pair<EntityPtr, std::string>> entityLinetypes_;
    std::vector<std::shared_ptr<BlockReference>> inserts_;
    // Handles in the file (places in HANDLETEXT_, which outlives the text
    // read), entities.
    struct ReadHandle {
        uint32_t at, size;
        EntityPtr entity;
    };
    std::vector<ReadHandle> read_;
    std::string handleText_;
    std::unordered_map<std::string_view, const EntityPtr*> handles_;
    bool indexed_ = false;  // HANDLES_ made
    std::vector<std::pair<std::shared_ptr<Group>, std::vector<std::string>>> pendingGroups_;
    std::vector<std::pair<std::shared_ptr<Hatch>, std::string>> hatchSources_;
    std::unordered_map<std::string, std::shared_ptr<BlockDefinition>> pictures_;  // "*D" blocks by name
    std::vector<std::pair<std::shared_ptr<KeptEntity>, std::string>> pendingPictures_;
    std::vector<LinetypeRecord*> linetypeStyles_;  // complex linetypes, their styles named by handle
    std::map<std::string, std::string> appids_;  // applications extended data name: upper case -> as written
    std::map<std::string, size_t> lost_;         // what is not kept: DXF kind (or a note) -> count
    // Names by handle in the file: block records and linetypes.
    std::map<std::string, std::string> blockRecordHandles_, linetypeHandles_;
    // Block records' extended data, by their names in upper case.
    std::map<std::string, std::vector<std::pair<int, std::string>>> recordXdata_;
    // And layers and dimension styles, which kept objects name by handle.
    std::map<std::string, std::string> layerHandles_, dimStyleHandles_;
    ObjectReader objects_;      // what the OBJECTS section holds, kept in finish()
    std::string objectsRoot_;   // the root dictionary's handle there
    bool keptTooLong_ = false;  // an entity's kept text would not fit on a line (keptProps())
    // Dimension styles' links to arrow blocks and linetypes (by handle or
    // by name), named once the tables and blocks are read.
    struct DimStyleLink {
        DimStyle* style;
        int code;
        bool byHandle;
        std::string value;
    };
    std::vector<DimStyleLink> dimStyleLinks_;
    // Layouts kept and the handles of their viewports in the file.
    std::vector<std::pair<std::shared_ptr<KeptLayout>, std::string>> layoutViewports_;
    // The other layouts read: each with its block record's name (upper
    // case), its viewport's handle and how many links it had to others.
    struct OtherLayout {
        std::shared_ptr<KeptLayout> kept;
        std::string record, viewport;
        size_t links;
    };
    std::vector<OtherLayout> otherLayouts_;
    // The blocks of layouts other than the active one, by name (upper
    // case), and the entities of the active one's block.
    std::map<std::string, std::shared_ptr<BlockDefinition>> layoutBlocks_;
    std::vector<EntityPtr> paperBlock_;
    // Header variables that are a link to an object, by handle.
    struct HeaderLink {
        std::string name;  // without "$"
        int code;
        std::string handle;
    };
    std::vector<HeaderLink> headerLinks_;
};

namespace {

// What is refused before reading: binary files and empty ones (BYTES: the
// file or its start).
void refuseUnreadable(std::string_view bytes) {
    // The binary format's sentinel: its first 22 bytes end in this marker.
    if (bytes.size() >= 22 && bytes.substr(0, 22).find(std::string_view("Binary DXF\r\n\x1a\0", 14)) == 8)
        throw Error("DXF binario no admitido: guarde el dibujo como DXF de texto", errors::kBadDrawing,
                    "DXF");
    if (bytes.empty()) throw Error("El archivo está vacío", errors::kBadDrawing, "DXF");
    if (std::string why = files::unfinishedSave(bytes); !why.empty())
        throw Error(why, errors::kBadDrawing, "DXF");
}

}  // namespace

void read(const std::string& bytes, Document& doc) {
    refuseUnreadable(bytes);
    if (bytes.find('\0') != std::string::npos) nulBytes();
    Parser(Tokens(bytes), Parser::utf8Text(bytes, true) == 1, doc).run();
}

void readFile(const std::string& path, Document& doc) {
    size_t size = 0;
    int fd;
    try {
        fd = openToRead(path, size);
    } catch (const Error& e) {
        throw FileError{e};
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    Feed feed(fd, size, path);
    bool nul = false;
    std::string_view head = feed.first(nul);
    refuseUnreadable(head);
    if (nul) nulBytes();
    int utf8 = Parser::utf8Text(head, feed.done());
    if (utf8 < 0) {
        // The start does not tell the text's encoding: the whole file then.
        std::string bytes(head);
        size_t at = bytes.size();
        bytes.resize(size);
        try {
            bytes.resize(at + readUpTo(fd, bytes.data() + at, size - at, path));
        } catch (const Error& e) {
            throw FileError{e};
        }
        read(bytes, doc);
        return;
    }
    // A null byte anywhere refuses the file, whatever else is wrong in it.
    try {
        Parser(Tokens(head, &feed), utf8 == 1, doc).run();
    } catch (const FileError&) {
        throw;
    } catch (...) {
        if (feed.restHasNul()) nulBytes();
        throw;
    }
    if (feed.restHasNul()) nulBytes();
}

}  // namespace acad::dxf

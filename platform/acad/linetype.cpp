// Linetype files: "*NAME,description" followed by "A,dash,gap,..." (mm).
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "platform/acad/limits.h"
#include "platform/acad/state.h"

namespace acad {

namespace {
// Gives an empty string when S holds only spaces, tabs and line breaks; for example, "  A, 1 \r"
// becomes "A, 1".
std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return {};
    size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}
}  // namespace

std::shared_ptr<LinetypeRecord> Linetypes::parse(const std::string& fileText, const std::string& name) {
    std::istringstream in(fileText);
    std::string line;
    std::shared_ptr<LinetypeRecord> rec;
    while (std::getline(in, line)) {
        // Cuts the line at its first ';'. A line beginning with ";;" is left whole here, but after
        // trimming it still begins with ';' and is skipped in full, as is a line beginning with a
        // single ';'.
        if (auto c = line.find(';'); c != std::string::npos && line.rfind(";;", 0) != 0)
            line = line.substr(0, c);
        line = trim(line);
        if (line.empty() || line[0] == ';') continue;
        // A header such as "*DASHED,Dashed __" gives the name "DASHED" and the description "Dashed
        // __". Only the header matching NAME starts a record. A second header after a match means
        // the match had no pattern line, and the record is returned with an empty pattern.
        if (line[0] == '*') {
            if (rec) return rec;  // a definition without a pattern line
            auto comma = line.find(',');
            std::string n = trim(line.substr(1, comma == std::string::npos ? std::string::npos : comma - 1));
            if (sameName(n, name)) {
                rec = std::make_shared<LinetypeRecord>();
                rec->name_ = n;
                rec->description_ = comma == std::string::npos ? "" : trim(line.substr(comma + 1));
            }
            continue;
        }
        // The first line after the matching header is taken as its pattern line, and parsing ends
        // there. When that line does not begin with "A" or "a", the record is returned with an
        // empty pattern.
        if (rec) {
            std::istringstream parts(line);
            std::string item;
            bool first = true, inShape = false;
            while (std::getline(parts, item, ',')) {
                item = trim(item);
                if (first) {
                    first = false;
                    if (item != "A" && item != "a") break;
                    continue;
                }
                // Text and shape elements ("[...]", commas inside) take no
                // length of their own: the dashes around them are kept.
                if (inShape || (!item.empty() && item[0] == '[')) {
                    // A bracketed element split by commas, such as "[TEXT", "STANDARD", "S=.1]",
                    // is skipped piece by piece until an item ends in ']'. A single item "[X]"
                    // opens and closes it at once.
                    inShape = item.empty() || item.back() != ']';
                    continue;
                }
                if (item.empty()) break;
                char* end = nullptr;
                double v = std::strtod(item.c_str(), &end);
                // Stops at the first item that is not a whole number or lies beyond the coordinate
                // limit, and keeps the values before it: "A,.5,-.25,x" gives {0.5, -0.25}.
                if (end == item.c_str() || *end != '\0' || !limits::coordinate(v)) break;
                // Values after the twelfth are read and checked but not stored.
                if (rec->pattern_.size() < 12) rec->pattern_.push_back(v);
            }
            return rec;
        }
    }
    return rec;
}

void Linetypes::Load(const std::string& name, const std::string& file) {
    if (findLinetype(*doc_, name))
        throw Error("El tipo de línea \"" + name + "\" ya está cargado", errors::kLoadFailed, "Load");
    std::string p = file;
    std::replace(p.begin(), p.end(), '\\', '/');
    // A name without a folder, or a folder of its own, is the program's: the
    // folder the program happens to run in never supplies a linetype file.
    std::string found;
    // A path beginning with '/' is tried as given, and any other path is tried under
    // ResourceFolder(). If that fails, only the file's own name is tried under ResourceFolder():
    // "lt/acad.lin" is looked for as ResourceFolder()/lt/acad.lin, then as
    // ResourceFolder()/acad.lin. An empty FILE finds nothing.
    if (!p.empty()) found = findFileNoCase(p.front() == '/' ? p : ResourceFolder() + "/" + p);
    if (found.empty() && !p.empty()) {
        auto slash = p.rfind('/');
        found =
            findFileNoCase(ResourceFolder() + "/" + (slash == std::string::npos ? p : p.substr(slash + 1)));
    }
    if (found.empty())
        throw Error("No se encuentra el archivo de tipos de línea \"" + file + "\"", errors::kLoadFailed,
                    "Load");
    auto rec = parse(readFile(found), name);
    if (!rec)
        throw Error("El tipo de línea \"" + name + "\" no está en \"" + file + "\"", errors::kLoadFailed,
                    "Load");
    // Written as a negated "<=" so that a NaN pattern length is refused as well.
    if (!(rec->PatternLength() <= limits::kLargestCoordinate))
        throw Error("El tipo de línea \"" + name + "\" tiene trazos fuera de los límites del dibujo",
                    errors::kLoadFailed, "Load");
    doc_->state().linetypes.push_back(rec);
    doc_->MarkModified();
}

std::shared_ptr<LinetypeRecord> LinetypeRecord::read(std::string name, std::string description,
                                                     std::vector<double> pattern, double length,
                                                     std::vector<Element> elements,
                                                     std::vector<std::string> elementStyles) {
    auto lt = std::make_shared<LinetypeRecord>();
    lt->name_ = std::move(name);
    lt->description_ = std::move(description);
    lt->pattern_ = std::move(pattern);
    lt->length_ = length;
    lt->elements_ = std::move(elements);
    lt->elementStyles_ = std::move(elementStyles);
    return lt;
}

// Until now each element's style is its handle in the file.
void LinetypeRecord::nameElementStyles(const std::map<std::string, std::string>& styles,
                                       std::map<std::string, size_t>& lost) {
    for (size_t i = 0; i < elements_.size(); ++i) {
        // Relies on elementStyles_ having an entry for every element, since it is indexed with the
        // element's position.
        std::string& st = elementStyles_[i];
        auto it = styles.find(st);
        // A style handle that is not among STYLES becomes empty.
        st = it == styles.end() ? std::string() : it->second;
        auto& el = elements_[i];
        bool shape = false;
        for (auto& [c, v] : el)
            if (c == 74) shape = (std::atoi(v.c_str()) & 4) != 0;
        // Shapes, and texts whose style is unknown, are emptied. They are counted in LOST only
        // when some 74 of theirs is not "0"; for example, 74 "2" with an unknown style counts as
        // one linetype text.
        if ((shape || st.empty()) && !el.empty()) {
            bool any = false;
            for (auto& [c, v] : el) any = any || (c == 74 && v != "0");
            if (any) ++lost[shape ? "(forma de tipo de línea)" : "(texto de tipo de línea)"];
            el.clear();
        }
    }
}

}  // namespace acad

/*
 * Builds a drawing's summary by walking model space once and filing each entity under its
 * lowercased layer and its object name in nested ordered maps, so layers and kinds come out sorted
 * whatever the drawing order. Each group gathers a count, a joint bounding box, dimension
 * measurements and text strings, and escribir prints one line per group followed by its sorted
 * texts. compararConResumen either rewrites the golden file or reads it and reports the first line
 * where the two texts part.
 */
#include "tests/support/resumen.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <vector>

namespace soporte {

namespace {

// Rounds half away from zero, so -0.6 prints as -1 and 0.4 as 0.
long long mm(double v) {
    const long long r = std::llround(v);
    return r == 0 ? 0 : r;  // no "-0"
}

struct Grupo {
    int cuenta = 0;
    bool conExtension = false;
    // Starting min at the largest double and max at the lowest lets the first box replace both; a
    // group that never gets a box keeps them, and conExtension keeps them out of the output.
    acad::Point min{std::numeric_limits<double>::max(), std::numeric_limits<double>::max(), 0};
    acad::Point max{std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest(), 0};
    std::vector<double> medidas;
    std::vector<std::string> textos;
};

void anadir(Grupo& g, const acad::Entity& e) {
    ++g.cuenta;
    acad::Point a, b;
    // An entity whose box cannot be had still counts but adds no extents.
    if (e.GetBoundingBox(a, b)) {
        g.conExtension = true;
        g.min = {std::min(g.min.x, a.x), std::min(g.min.y, a.y), 0};
        g.max = {std::max(g.max.x, b.x), std::max(g.max.y, b.y), 0};
    }
    // Dimensions add their measurement, texts their words.
    struct Medidas : acad::EntityVisitor {
        Grupo& g;
        explicit Medidas(Grupo& grupo) : g(grupo) {}
        void visit(const acad::DimAligned& d) override { g.medidas.push_back(d.Measurement()); }
        void visit(const acad::DimRotated& d) override { g.medidas.push_back(d.Measurement()); }
        void visit(const acad::Text& t) override { g.textos.push_back(t.TextString()); }
        void visit(const acad::MText& t) override { g.textos.push_back(t.TextString()); }
    } medidas(g);
    e.accept(medidas);
}

void escribir(std::ostringstream& out, const std::string& tipo, Grupo& g) {
    out << "  " << tipo << " " << g.cuenta;
    if (g.conExtension)
        out << " [" << mm(g.min.x) << "," << mm(g.min.y) << "]-[" << mm(g.max.x) << "," << mm(g.max.y) << "]";
    if (!g.medidas.empty()) {
        double suma = 0;
        for (double m : g.medidas) suma += m;
        // Reached only with at least one measurement; the sum is rounded after adding, so two
        // 999.6 measurements give suma 1999, not 2000.
        const auto [lo, hi] = std::minmax_element(g.medidas.begin(), g.medidas.end());
        out << " medidas " << mm(*lo) << ".." << mm(*hi) << " suma " << mm(suma);
    }
    out << "\n";
    // Sorting the strings makes the output independent of the order the texts were drawn in.
    std::sort(g.textos.begin(), g.textos.end());
    for (const auto& t : g.textos) out << "    \"" << t << "\"\n";
}

std::string primeraDiferencia(const std::string& a, const std::string& b) {
    std::istringstream ia(a), ib(b);
    std::string la, lb;
    // Lines are numbered from 1; when one text runs out first its side reads "(end)", and only
    // both running out together means agreement.
    for (int n = 1;; ++n) {
        const bool hayA = static_cast<bool>(std::getline(ia, la));
        const bool hayB = static_cast<bool>(std::getline(ib, lb));
        if (!hayA && !hayB) return {};
        if (!hayA) la = "(end)";
        if (!hayB) lb = "(end)";
        if (la != lb) return "line " + std::to_string(n) + ": drawing \"" + la + "\", golden \"" + lb + "\"";
    }
}

}  // namespace

std::string resumirDibujo(const acad::Document& doc) {
    // Layer names without regard to case, as the host treats them.
    std::map<std::string, std::map<std::string, Grupo>> capas;
    for (const auto& e : doc.ModelSpace()) {
        std::string capa = e->Layer();
        // Going through unsigned char keeps tolower's argument in range for bytes above 127.
        std::transform(capa.begin(), capa.end(), capa.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        anadir(capas[capa][e->ObjectName()], *e);
    }
    std::ostringstream out;
    // The total counts every entity in model space, before any grouping.
    out << "entidades " << doc.ModelSpace().Count() << "\n";
    for (auto& [capa, tipos] : capas) {
        out << "capa " << capa << "\n";
        for (auto& [tipo, g] : tipos) escribir(out, tipo, g);
    }
    return out.str();
}

std::string resumirArchivo(const std::string& path) {
    acad::Document doc;
    doc.Open(path);
    return resumirDibujo(doc);
}

std::string compararConResumen(const std::string& summary, const std::string& golden) {
    // Any non-empty value other than "0" overwrites the golden file with the summary and reports
    // agreement without comparing.
    if (const char* v = std::getenv("BREXO_ACTUALIZAR_RESUMENES"); v && *v && std::string(v) != "0") {
        std::ofstream(golden, std::ios::binary) << summary;
        return {};
    }
    std::ifstream in(golden, std::ios::binary);
    // A missing golden file fails the comparison with a message instead of passing as empty.
    if (!in) return "no golden summary " + golden + " (run with BREXO_ACTUALIZAR_RESUMENES=1 to write it)";
    std::ostringstream buf;
    buf << in.rdbuf();
    return primeraDiferencia(summary, buf.str());
}

}  // namespace soporte

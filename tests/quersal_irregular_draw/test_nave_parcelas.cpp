// The naves of the irregular plan on the sample plot drawings, opened as the
// user opens them: entities per layer and kind, the drawing saved and
// audited.
#include <gtest/gtest.h>

#include "lienzo_irregular_quersal.h"

using namespace lienzo_irregular;

namespace {

using Recuento = std::map<std::pair<std::string, std::string>, int>;

}  // namespace

TEST(NaveParcelas, EntidadesPorCapaYClase) {
    const std::string L = "AcDbLine", P = "AcDb2dPolyline", D = "AcDbAlignedDimension";
    struct Caso {
        const char* nombre;
        const char* archivo;
        std::vector<NaveObra> naves;
        int modulos;  // of 5000 + 5000
        Recuento esperado;
    };
    const std::vector<Caso> casos = {
        // L 60000 × 45000, one nave of 45000: the first axis along the low
        // edge with 6 joint columns and 6 posts; 12 bench-beam lines
        // 3461.54 apart, the 5 above y = 25000 stopping at the notch; two
        // battened columns (2 faces, 10 plates, 20 inner lines, 2 flares
        // each) and the girder (13 verticals and seats, the far vertical and
        // seat, 6 + 6 diagonals and the middle pair, chords and band).
        {"L, una nave",
         "parcela_en_L.dxf",
         {naveIrregular(45000)},
         6,
         {{{"ejes", L}, 1 + 12 + 4},
          {{"pilares", P}, 12},
          {{"0", L}, 48 + 2},
          {{"0", P}, 20 + 45},
          {{"cotas", D}, 1 + 12 + 12 + 1 + 3}}},
        // L with three naves of 15000, a crane in the middle one. First nave:
        // the whole low edge (6 columns, 6 posts), 4 lines 3000 apart, the
        // battened near column, a girder of 5 verticals. Second: the same
        // plan (its line serves the crane), the last bench-beam line stopping
        // at the notch; a crane column (2 faces, 4 shaft lines, corbel, cap,
        // 7 plates, 16 inner lines, 2 flares). Third: its line at y = 30000
        // lies in the L's upper arm only: 3 columns and 4 posts (the start at
        // 30000 on the piece's end); 4 shortened lines; a crane column on its
        // near line and a battened one on the far edge.
        {"L, tres naves, grua en la segunda",
         "parcela_en_L.dxf",
         {naveIrregular(15000), naveIrregular(15000, "Si"), naveIrregular(15000)},
         6,
         {{{"ejes", L}, (1 + 4 + 3) + (1 + 4 + 3) + (1 + 4 + 4)},
          {{"pilares", P}, 12 + 12 + 7},
          {{"0", L}, (24 + 2) + (24 + 2) + (24 + 24 + 2)},
          {{"0", P}, (10 + 20) + (9 + 20) + (10 + 9 + 21)},
          {{"cotas", D}, (1 + 12 + 1 + 1 + 1) + (1 + 1) + (12 + 1 + 1 + 1)}}},
        // The inclined plot's lowest point is a lone vertex: the first axis
        // only touches the outline there and leaves no piece (so no column);
        // 8 bench-beam lines, the lower two shortened by the inclined edge.
        {"lado inclinado y arco, una nave",
         "parcela_inclinada_arco.dxf",
         {naveIrregular(30000)},
         5,
         {{{"ejes", L}, 0 + 8 + 4},
          {{"0", L}, 48 + 2},
          {{"0", P}, 20 + 2 + 2 * 9 + 1 + 1 + 4 + 4 + 2 + 1},
          {{"cotas", D}, 1 + 10 + 10 + 1 + 3}}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        ObraIrregular o(c.archivo, c.naves);
        o.modulos(std::vector<std::pair<double, double>>(c.modulos, {5000, 5000}));
        const size_t desde = o.dibujar();
        Recuento r = o.recuento(desde);
        EXPECT_EQ(r, c.esperado);
        EXPECT_EQ(o.guardarYAuditar("quersal_irregular_parcela"), "");
    }
}

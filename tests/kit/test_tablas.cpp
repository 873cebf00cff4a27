/*
 * Tests the lookups that size portal frames: calcularTamanoPilar from height, crane tonnage and
 * crane text; obtenerClaseLuz and obtenerClaseAltura, which turn millimetre spans and heights into
 * class keys; and obtenerSeccionesPortico, which gives the fifteen values of the row for a span
 * class and a height class. Class keys from the first two feed the third, as one test checks
 * directly. Rows are checked against known entries, against shape rules every row keeps, and
 * against the whole table written out as text. A soporte::Dibujo held during lookups lets a test
 * read, through its mensajes, what a lookup reported.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "kit/tablas.h"
#include "tests/support/dibujo.h"

namespace {

// Cases sit on band edges: 4500 mm gives 250 but 4501 gives 300, so that band includes its top; at
// 7500 mm, 20 t gives 500 and 20.5 t gives 550; at 8501 mm, 15 t gives 650 and 15.01 t gives 750.
// Zero and negative heights fall into the lowest band, and at 6000 mm, 5 and 5.5 t give the same
// size.
TEST(TamanoPilar, BandasYToneladasEnSusLimites) {
    const struct {
        int16_t altura;
        double toneladas;
        const char* grua;
        int16_t tamano;
    } casos[] = {
        {4500, 0, "No", 250},     {4500, 30, "Si", 250},    {4501, 0, "No", 300},    {5500, 10, "Si", 400},
        {5501, 10, "Si", 450},    {7500, 20, "Si", 500},    {7500, 20.5, "Si", 550}, {9999, 0, "No", 450},
        {10000, 0, "No", 500},    {15000, 21, "Si", 1000},  {15001, 0, "No", 800},   {15001, 5, "Si", 850},
        {8000, 0, "no", 500},  // only "No" means no crane: "no" is a crane of up to 5 t
        {0, 0, "No", 250},        {-300, 50, "Si", 250},    {8500, 15, "Si", 600},   {8501, 15, "Si", 650},
        {8501, 15.01, "Si", 750}, {32767, 100, "Si", 1200}, {6000, 5, "Si", 450},    {6000, 5.5, "Si", 450},
        {6000, 10.5, "Si", 500},
    };
    for (const auto& c : casos) {
        // All three inputs go in the trace, since any one of them can pick the band.
        SCOPED_TRACE(testing::Message() << c.altura << " " << c.toneladas << " " << c.grua);
        EXPECT_EQ(calcularTamanoPilar(c.altura, c.toneladas, c.grua), c.tamano);
    }
}

// 15000 gives 14 and 15000.5 gives 16, so each threshold is inclusive and half a millimetre over
// moves up a class. Classes step by 2 up to 30, then 31001 jumps to 35 and steps go by 5 with
// thresholds at 37500, 42500 and 47500; past that every span is 50 (120000 too), and zero or
// negative spans are 14.
TEST(ClasesPortico, UmbralesDeLuz) {
    const struct {
        double luz;
        int32_t clase;
    } casos[] = {{15000, 14}, {15000.5, 16}, {17000, 16}, {19000, 18}, {21000, 20}, {23000, 22}, {25000, 24},
                 {27000, 26}, {29000, 28},   {31000, 30}, {31001, 35}, {37500, 35}, {37501, 40}, {42500, 40},
                 {47500, 45}, {47501, 50},   {0, 14},     {-5000, 14}, {120000, 50}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.luz);
        EXPECT_EQ(obtenerClaseLuz(c.luz), c.clase);
    }
}

// Height classes are 6, 7, 8 and 10, with inclusive tops at 6500, 7500 and 9000 mm; 7500.5 already
// counts as 8, and every height over 9000 is 10. There is no class 9.
TEST(ClasesPortico, UmbralesDeAltura) {
    const struct {
        double altura;
        int32_t clase;
    } casos[] = {{6500, 6},  {6501, 7},   {7500, 7}, {7500.5, 8}, {9000, 8},
                 {9001, 10}, {25000, 10}, {0, 6},    {-1, 6}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.altura);
        EXPECT_EQ(obtenerClaseAltura(c.altura), c.clase);
    }
}

// Known rows keyed by span class then height class, checked whole with one comparison each.
TEST(TablaSecciones, FilasConocidas) {
    const struct {
        int32_t luz, altura;
        SeccionesPortico fila;
    } casos[] = {
        {30, 10, {300, 950, 8, 325, 12, 875, 625, 7, 325, 12, 625, 625, 6, 200, 10}},
        {14, 6, {200, 500, 5, 160, 8, 600, 400, 5, 160, 8, 400, 400, 4, 140, 8}},
        {30, 8, {250, 1000, 8, 240, 12, 1000, 750, 8, 200, 8, 750, 750, 8, 180, 8}},
        {28, 10, {250, 1000, 8, 325, 12, 875, 625, 7, 325, 12, 625, 625, 6, 200, 8}},
        {28, 7, {300, 950, 8, 240, 10, 1000, 500, 8, 200, 8, 500, 500, 5, 180, 8}},
        {20, 8, {250, 750, 6, 200, 10, 750, 500, 6, 200, 8, 500, 500, 5, 140, 8}},
        {35, 10, {250, 1000, 8, 350, 15, 1250, 750, 10, 250, 10, 750, 750, 7, 250, 10}},
        {40, 6, {350, 1150, 10, 300, 12, 1250, 750, 10, 240, 10, 750, 750, 8, 200, 8}},
        {50, 10, {300, 1200, 10, 400, 18, 1250, 750, 10, 400, 15, 750, 750, 7, 325, 12}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.luz << "-" << c.altura);
        EXPECT_EQ(obtenerSeccionesPortico(c.luz, c.altura), c.fila);
    }
    // Chained from millimetres: 30000 mm gives span class 30 and 10000 mm gives height class 10,
    // so the result must be the 30-10 row above.
    EXPECT_EQ(obtenerSeccionesPortico(obtenerClaseLuz(30000), obtenerClaseAltura(10000)), casos[0].fila);
    // Rows the table repeats as they stand.
    EXPECT_EQ(obtenerSeccionesPortico(22, 6), obtenerSeccionesPortico(22, 7));
    // Same for 35-6 and 35-7, matching the full table below.
    EXPECT_EQ(obtenerSeccionesPortico(35, 6), obtenerSeccionesPortico(35, 7));
}

// What holds for every row of the table: a slip in any of its 780 values
// that breaks a member's shape shows here.
TEST(TablaSecciones, CadaFilaEsUnPorticoCoherente) {
    // 13 span classes by 4 height classes give the 52 rows the end check expects.
    int filas = 0;
    for (int32_t luz : {14, 16, 18, 20, 22, 24, 26, 28, 30, 35, 40, 45, 50})
        for (int32_t altura : {6, 7, 8, 10}) {
            SCOPED_TRACE(testing::Message() << luz << "-" << altura);
            // A fresh Dibujo for each row, so a message is tied to the lookup that raised it.
            soporte::Dibujo dibujo;
            const SeccionesPortico f = obtenerSeccionesPortico(luz, altura);
            EXPECT_TRUE(dibujo.mensajes.empty());
            // Stops this row at once on the empty row, where the index checks below would mean
            // nothing.
            ASSERT_FALSE(esFilaVacia(f));
            EXPECT_LT(f[0], f[1]);            // column deeper at the knee
            // For row 30-10, 300 + 950 = 1250, which is even.
            EXPECT_EQ((f[0] + f[1]) % 2, 0);  // its mean is whole millimetres
            EXPECT_GE(f[5], f[6]);            // haunch at least as deep at the knee
            EXPECT_EQ(f[10], f[11]);          // rafter of one depth
            // For row 30-10 both values are 625.
            EXPECT_EQ(f[6], f[10]);           // the haunch ends at the rafter's depth
            for (int i = 0; i < 15; ++i) EXPECT_GT(f[i], 0) << i;
            ++filas;
        }
    EXPECT_EQ(filas, 52);
}

// The whole table, row by row, as the maker sizes its frames: span class,
// height class, then column, haunch and rafter values in index order.
TEST(TablaSecciones, TodasLasFilas) {
    // Each line holds the two class keys and then fifteen values separated by whitespace; the
    // indentation and blank lines do not matter to stream extraction.
    std::istringstream tabla(R"(
        14 6    200  500    5  160    8  600  400    5  160    8  400  400    4  140    8
        14 7    250  500    5  180    8  600  400    5  180    8  400  400    4  140    8
        14 8    250  750    6  200    8  600  400    5  200    8  400  400    4  140    8
        14 10   250  750    6  325   12  625  625    6  200   10  625  625    6  200   10
        16 6    200  500    5  200    8  600  400    5  200    8  400  400    4  140    8
        16 7    250  500    5  200   10  600  400    5  200    8  400  400    4  140    8
        16 8    250  750    6  200    8  600  400    5  200    8  400  400    4  140    8
        16 10   250  750    6  325   12  750  500    6  325   12  500  500    5  200   10
        18 6    250  500    5  250    8  500  500    5  200    8  500  500    5  140    8
        18 7    250  750    6  160    8  600  400    5  180    8  400  400    5  140    8
        18 8    250  750    6  200    8  500  500    6  200   10  500  500    5  140    8
        18 10   250 1000    8  325   12  500  500    6  325   12  500  500    5  200    8
        20 6    250  750    6  200    8  600  400    5  200   10  400  400    5  140    8
        20 7    250  750    6  200   10  600  400    5  200   10  400  400    5  140    8
        20 8    250  750    6  200   10  750  500    6  200    8  500  500    5  140    8
        20 10   250 1000    8  325   12  750  500    6  325   12  500  500    5  200    8
        22 6    250  750    6  200   10  750  500    6  200    8  500  500    5  140    8
        22 7    250  750    6  200   10  750  500    6  200    8  500  500    5  140    8
        22 8    250  750    6  250    8  750  500    6  250    8  500  500    5  140    8
        22 10   250 1000    8  325   12  750  500    5  325   12  500  500    5  200   10
        24 6    250  750    6  250    8  750  500    6  250    8  500  500    5  180    8
        24 7    250  750    6  240   10  750  500    6  200   10  500  500    5  160    8
        24 8    250  750    6  240   10  750  500    6  250    8  500  500    5  160    8
        24 10   250 1000    8  325   12  875  625    7  200   10  625  625    6  200    8
        26 6    250  750    6  240   12  750  500    6  240   10  500  500    5  180    8
        26 7    250  750    6  240   12  750  500    6  240   10  500  500    5  200    8
        26 8    250  750    6  240   12 1000  500    8  200    8  500  500    5  200    8
        26 10   250 1000    8  325   12  875  625    7  250   10  625  625    6  200    8
        28 6    300  950    8  250    8  900  600    8  250    8  600  600    6  160    8
        28 7    300  950    8  240   10 1000  500    8  200    8  500  500    5  180    8
        28 8    300  950    8  240   10  900  600    8  250    8  600  600    6  180    8
        28 10   250 1000    8  325   12  875  625    7  325   12  625  625    6  200    8
        30 6    250 1000    8  250    8  900  600    8  250    8  600  600    6  180    8
        30 7    250 1000    8  240   10  900  600    8  240   10  600  600    6  200    8
        30 8    250 1000    8  240   12 1000  750    8  200    8  750  750    8  180    8
        30 10   300  950    8  325   12  875  625    7  325   12  625  625    6  200   10
        35 6    250 1000    8  300   10 1000  750    8  300   10  750  750    8  200    8
        35 7    250 1000    8  300   10 1000  750    8  300   10  750  750    8  200    8
        35 8    250 1000    8  300   12 1000  750    8  300   10  750  750    8  250    8
        35 10   250 1000    8  350   15 1250  750   10  250   10  750  750    7  250   10
        40 6    350 1150   10  300   12 1250  750   10  240   10  750  750    8  200    8
        40 7    300 1200   10  300   12 1250  750   10  240   10  750  750    8  200    8
        40 8    350 1150   10  300   12 1250  750   10  300   10  750  750    8  200    8
        40 10   300 1200   12  325   12 1250  750   10  325   12  750  750    7  250   10
        45 6    350 1150   10  400   12 1250  750   10  300   12  750  750    8  200    8
        45 7    350 1400   12  300   10 1500  750   12  250    8  750  750    8  200    8
        45 8    350 1400   12  300   12 1500  750   12  240   10  750  750    8  200    8
        45 10   300 1200   10  350   15 1250  750   10  350   15  750  750    7  250   10
        50 6    350 1400   12  300   12 1500  750   12  300   10  750  750    8  200    8
        50 7    350 1400   12  350   12 1500  750   12  300   12  750  750    8  250    8
        50 8    400 1350   12  400   12 1500  750   12  300   12  750  750    8  250    8
        50 10   300 1200   10  400   18 1250  750   10  400   15  750  750    7  325   12
    )");
    int filas = 0;
    int32_t luz, altura;
    // Stops when reading a key fails, after the last line or at text that is not a number; the
    // count of 52 at the end catches a table read short.
    while (tabla >> luz >> altura) {
        // Zero-filled, so a value missing at the end of the text stays 0 and fails the comparison.
        SeccionesPortico esperada{};
        for (auto& v : esperada) tabla >> v;
        SCOPED_TRACE(testing::Message() << luz << "-" << altura);
        EXPECT_EQ(obtenerSeccionesPortico(luz, altura), esperada);
        ++filas;
    }
    EXPECT_EQ(filas, 52);
}

// Two lookups of the same pair: altering the first must leave the second, and any later lookup,
// with its table value of 300.
TEST(TablaSecciones, CadaConsultaDaUnaFilaPropia) {
    SeccionesPortico a = obtenerSeccionesPortico(30, 10);
    SeccionesPortico b = obtenerSeccionesPortico(30, 10);
    a[0] = 625;
    a[1] = 625;
    EXPECT_EQ(b[0], 300);
    EXPECT_EQ(obtenerSeccionesPortico(30, 10)[0], 300);
}

// 9 is not a height class and 15 is not a span class.
TEST(TablaSecciones, ClasesQueLaTablaNoTiene) {
    soporte::Dibujo dibujo;
    // An unknown height class with a known span class gives the empty row and reports one message,
    // "error".
    EXPECT_TRUE(esFilaVacia(obtenerSeccionesPortico(14, 9)));
    ASSERT_EQ(dibujo.mensajes.size(), 1u);
    EXPECT_EQ(dibujo.mensajes[0], "error");
    EXPECT_TRUE(esFilaVacia(obtenerSeccionesPortico(15, 6)));
    EXPECT_TRUE(esFilaVacia(obtenerSeccionesPortico(15, 9)));
    // After two lookups with an unknown span class the count is still 1: those lookups return the
    // empty row without reporting.
    EXPECT_EQ(dibujo.mensajes.size(), 1u);  // a missing span class says nothing
}

}  // namespace

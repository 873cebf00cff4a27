/*
 * Checks the number helpers that read box texts and turn doubles into whole values. One table of
 * texts drives all four readers at once, so each row states what leerNumero, leerEntero16,
 * leerEntero32 and leerParteEntera are expected to give for the same text, with an empty optional
 * where the text or the range is refused. The other tests pin the rounding of halves to the even
 * neighbour, written text that reads back as the same value, the range of lengths a box accepts,
 * and the clamped turning of counts into ints.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "kit/numeros.h"

namespace {

// Expected answers of each reader for one text. The rows show that a comma counts as the decimal
// point ("2,5"), while mixing comma and point ("1,2.3"), inner spaces, words for infinity or NaN,
// and overflowing exponents are refused by every reader.
struct CasoNumero {
    const char* texto;
    std::optional<double> numero;
    std::optional<int16_t> entero16;
    std::optional<int32_t> entero32;
    std::optional<double> parteEntera;
};

// Short name so the refused columns of the table line up.
constexpr auto no = std::nullopt;

// Worked row: "32767.5" reads as 32767.5 and rounds half to even to 32768, past the int16 maximum
// of 32767, so only the 16-bit reader refuses it; its whole part stays 32767 because that is the
// floor. "-0.5" rounds to 0 but floors to -1.
const CasoNumero kCasos[] = {
    {"250", 250.0, int16_t{250}, 250, 250.0},
    {"  10000  ", 10000.0, int16_t{10000}, 10000, 10000.0},
    {"2,5", 2.5, int16_t{2}, 2, 2.0},  // a half goes to the even neighbour
    {"3.5", 3.5, int16_t{4}, 4, 3.0},
    {"-2,5", -2.5, int16_t{-2}, -2, -3.0},  // whole part is the floor
    {"-0.5", -0.5, int16_t{0}, 0, -1.0},
    {"+7", 7.0, int16_t{7}, 7, 7.0},
    {"1,5e3", 1500.0, int16_t{1500}, 1500, 1500.0},
    {"32767,4", 32767.4, int16_t{32767}, 32767, 32767.0},
    {"32767.5", 32767.5, no, 32768, 32767.0},  // rounds to 32768: too big for 16 bits
    {"-32768", -32768.0, int16_t{-32768}, -32768, -32768.0},
    {"100000", 100000.0, no, 100000, 100000.0},
    {"3000000000", 3e9, no, no, 3e9},
    {".5", 0.5, int16_t{0}, 0, 0.0},
    {"7.", 7.0, int16_t{7}, 7, 7.0},
    {"", no, no, no, no},
    {"   ", no, no, no, no},
    {"abc", no, no, no, no},
    {"12a", no, no, no, no},
    {"1,2.3", no, no, no, no},
    {"1 000", no, no, no, no},
    {"inf", no, no, no, no},
    {"nan", no, no, no, no},
    {"1e400", no, no, no, no},
    {"-", no, no, no, no},
    {",", no, no, no, no},
    {"1e", no, no, no, no},
};

TEST(Numeros, LeeTextosDeCajas) {
    for (const auto& c : kCasos) {
        // Tags each failure with the text, since one loop covers every row.
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(leerNumero(c.texto), c.numero);
        EXPECT_EQ(leerEntero16(c.texto), c.entero16);
        EXPECT_EQ(leerEntero32(c.texto), c.entero32);
        EXPECT_EQ(leerParteEntera(c.texto), c.parteEntera);
    }
}

// 16666.5 goes down and 16667.5 up, each to its even neighbour; 2147483647.5 would round to
// 2147483648, one past the int32 maximum, so the answer is empty, as for NaN and infinity.
TEST(Numeros, RedondeaAlParMasCercano) {
    const struct {
        double valor;
        std::optional<int32_t> esperado;
    } casos[] = {{0.5, 0},
                 {1.5, 2},
                 {2.5, 2},
                 {-1.5, -2},
                 {16666.5, 16666},
                 {16667.5, 16668},
                 {2.4999, 2},
                 {2.5001, 3},
                 {2147483647.4, 2147483647},
                 {2147483647.5, no},
                 {std::numeric_limits<double>::quiet_NaN(), no},
                 {std::numeric_limits<double>::infinity(), no}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor);
        EXPECT_EQ(redondearEntero32(c.valor), c.esperado);
    }
    // -32768.5 rounds to the even -32768, which still fits in 16 bits; -32769 is below the
    // minimum.
    EXPECT_EQ(redondearEntero16(-32768.5), std::optional<int16_t>(-32768));
    EXPECT_EQ(redondearEntero16(-32769), std::nullopt);
}

// The written text must read back close to the value: 83.33333333333333 comes out with fifteen
// significant digits and differs by about 3e-14, inside the tolerance; -0.0 is written without its
// sign.
TEST(Numeros, EscribeLoQueLuegoSeLee) {
    const struct {
        double valor;
        const char* texto;
    } casos[] = {{250, "250"},
                 {0, "0"},
                 {-0.0, "0"},
                 {-0.5, "-0.5"},
                 {83.33333333333333, "83.3333333333333"},
                 {16667, "16667"},
                 {1e14, "100000000000000"},
                 {0.00002, "0.00002"},
                 {2.5, "2.5"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(escribirNumero(c.valor), c.texto);
        auto leido = leerNumero(escribirNumero(c.valor));
        ASSERT_TRUE(leido.has_value());
        // Tolerance is relative for large values and an absolute 1e-12 below magnitude 1.
        EXPECT_NEAR(*leido, c.valor, 1e-12 * std::max(1.0, std::abs(c.valor)));
    }
}

// Lengths a box takes: at least a micrometre (or none, where none is a
// length), at most a kilometre, never what is not a number.
TEST(Numeros, LongitudesAdmisibles) {
    struct Caso {
        double valor;
        bool positiva, noNegativa, conSigno;
    };
    const double inf = std::numeric_limits<double>::infinity(),
                 nan = std::numeric_limits<double>::quiet_NaN();
    // Only ConSigno accepts values under the micrometre or negative; zero passes NoNegativa but
    // not Positiva; beyond ±1000000 mm, infinity and NaN fail all three kinds.
    const Caso casos[] = {
        {250, true, true, true},       {0.001, true, true, true},        {0.0009, false, false, true},
        {1e-300, false, false, true},  {0, false, true, true},           {-0.001, false, false, true},
        {1'000'000, true, true, true}, {1'000'001, false, false, false}, {-1'000'001, false, false, false},
        {inf, false, false, false},    {nan, false, false, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor);
        EXPECT_EQ(esLongitudAdmisible(c.valor, Longitud::Positiva), c.positiva);
        EXPECT_EQ(esLongitudAdmisible(c.valor, Longitud::NoNegativa), c.noNegativa);
        EXPECT_EQ(esLongitudAdmisible(c.valor, Longitud::ConSigno), c.conSigno);
    }
    // The most over the least is a count an int holds.
    EXPECT_LE(kLongitudMaxima / kLongitudMinima, static_cast<double>(std::numeric_limits<int>::max()));
}

// Counts worked out in doubles become ints without overflowing.
TEST(Numeros, CuentasEnterasSinDesbordar) {
    // Rows show the floor (7.9 gives 7, -0.5 gives -1), clamping to the int limits for values
    // beyond them, and NaN giving the maximum rather than the minimum.
    constexpr int mayor = std::numeric_limits<int>::max(), menor = std::numeric_limits<int>::min();
    const struct {
        double valor;
        int cuenta;
    } casos[] = {{0, 0},
                 {7.9, 7},
                 {-0.5, -1},
                 {2147483647.5, mayor},
                 {2147483648.0, mayor},
                 {1e306, mayor},
                 {-1e306, menor},
                 {std::numeric_limits<double>::infinity(), mayor},
                 {std::numeric_limits<double>::quiet_NaN(), mayor}};
    for (const auto& c : casos) EXPECT_EQ(cuentaEntera(c.valor), c.cuenta) << c.valor;
}

}  // namespace

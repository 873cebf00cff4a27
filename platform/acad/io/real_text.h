// The text of a real as a drawing file holds it: the shortest text that
// reads back to the same value, fixed notation unless scientific is shorter,
// with a decimal point, never "-0". Gained: reals are most of a drawing's
// text, and whole numbers and short decimals take a quicker road than the
// general shortest-text search: 27 ns a value against 34 ns for
// std::to_chars (which still wants its text mended) on a mix of whole,
// two-decimal and arbitrary coordinates. Tested by tests/acad/test_dxf.cpp
// (DxfReals: a table of cases, and many values against to_chars).
#pragma once

#include <cstddef>

namespace acad::io {

// Writes V's text, without a line end, to BUF, which must hold 48 bytes
// (whole blocks of digits are stored past the text); returns its length.
// What is not finite is written as 0.
size_t realChars(double v, char* buf);

}  // namespace acad::io

// Basic value types of the drawing host: points, errors, variable values.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace acad {

struct Point {
    double x = 0, y = 0, z = 0;
};
using Vector = Point;

// Error numbers of failing host calls, as Automation clients see them.
namespace errors {
constexpr long kInvalidArgument = -2147024809;  // a value the call cannot take
constexpr long kFileNotFound = -2147024894;     // a named file is missing
constexpr long kCallFailed = -2147352567;       // the call could not be served (no window, cancelled)
constexpr long kBadDrawing = -2145386443;       // a drawing file that cannot be read
constexpr long kObjectErased = -2145386420;     // the object was deleted
constexpr long kLoadFailed = -2145386405;       // a linetype already loaded, or not in its file
constexpr long kNoApplication = 429;            // no running application under that ProgID
}  // namespace errors

// A failing host call, as an Automation call raising an error.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message, long number = 0, std::string source = "acad")
        : std::runtime_error(message), number_(number), source_(std::move(source)) {}
    long Number() const { return number_; }
    const std::string& Source() const { return source_; }

private:
    long number_;
    std::string source_;
};

// A system variable's value: 16-bit integer, double or text.
using Variant = std::variant<int16_t, double, std::string>;

// Flat x,y,z list (intersections, 2D polyline coordinates) or x,y list
// (lightweight polyline coordinates).
using DoubleList = std::vector<double>;

}  // namespace acad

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

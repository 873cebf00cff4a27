#include "platform/acad/state.h"
namespace acad::dxf {
void read(const std::string&, Document&) { throw Error("DXF no admitido todavía"); }
}

#include "platform/forms/ventana_x.h"

#include <QGuiApplication>
#include <QWidget>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#if defined(FORMS_CON_XCB) && QT_CONFIG(xcb)
#include <xcb/xcb.h>
#define FORMS_XCB 1
#endif

namespace forms {

#ifdef FORMS_XCB
namespace {

// The Motif window manager hints: flags, functions, decorations, input
// mode, status, each a 32-bit card.
constexpr uint32_t kHintsFunctions = 1u << 0;
constexpr uint32_t kHintsDecorations = 1u << 1;
constexpr uint32_t kFuncMove = 1u << 2;
constexpr uint32_t kDecorBorder = 1u << 1;
constexpr uint32_t kDecorTitle = 1u << 3;

xcb_atom_t atomo(xcb_connection_t* c, const char* nombre) {
    xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(nombre)), nombre), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(r);
    return a;
}

}  // namespace
#endif

void pedirSinCajaDeControl(QWidget& ventana) {
#ifdef FORMS_XCB
    // Only the xcb platform holds a window the manager sees (the offscreen
    // one may offer the interface without a connection).
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !ventana.windowHandle()) return;
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c) return;
    const xcb_atom_t hints = atomo(c, "_MOTIF_WM_HINTS");
    if (hints == XCB_ATOM_NONE) return;
    const uint32_t valores[5] = {kHintsFunctions | kHintsDecorations, kFuncMove, kDecorBorder | kDecorTitle,
                                 0, 0};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(ventana.winId()), hints, hints,
                        32, 5, valores);
    xcb_flush(c);
#else
    (void)ventana;
#endif
}

}  // namespace forms

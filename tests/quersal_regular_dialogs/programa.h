// A fresh program for each dialog test of the regular QUERSAL plan: the
// dialog tests' program (tests/support/dialogos.h) with the QUERSAL dialogs
// registered and OSMODE set, and the steps of the chain's dialogs.
#pragma once

#include <QListWidget>

#include "quersal/regular/formularios/registro.h"
#include "tests/support/dialogos.h"

namespace programa {

using soporte::Guion;

struct Programa : soporte::ProgramaDialogos {
    void registrar() override { registrarFormulariosQuersalRegular(estado); }
    void SetUp() override {
        soporte::ProgramaDialogos::SetUp();
        doc->SetVariable("OSMODE", acad::Variant(int16_t{39}));
    }

    static void abrirPrincipal() { abrir("Prquersala"); }
    static bool activo(const char* form, const QString& nombre) {
        auto* c = control(form, nombre);
        return c && c->isEnabled();
    }
    static void elegirFila(const char* form, const QString& lista, int fila) {
        qobject_cast<QListWidget*>(control(form, lista))->setCurrentRow(fila);
    }
    int16_t osmode() const { return std::get<int16_t>(doc->GetVariable("OSMODE")); }

    // A step: the per-nave dialog of nave NUMERO, with span LUZ (empty: as it
    // is), crane row GRUA, then CONTINUAR.
    void nave(int numero, const QString& luz = {}, int grua = 0, const QString& longitud = {},
              const QString& desplaz = {}) {
        guion.paso([=] {
            ASSERT_TRUE(visible("Prquersal2a"));
            EXPECT_EQ(forms::form("Prquersal2a").Caption(), "Nave " + QString::number(numero));
            EXPECT_EQ(texto("Prquersal2a", "Texto"), "NAVE " + QString::number(numero));
            if (!luz.isEmpty()) escribir("Prquersal2a", "luz", luz);
            if (!longitud.isEmpty()) escribir("Prquersal2a", "longitud", longitud);
            if (!desplaz.isEmpty()) escribir("Prquersal2a", "desplaz", desplaz);
            elegirFila("Prquersal2a", "pgrua", grua);
            pulsar("Prquersal2a", "CommandButton1");
        });
    }
    // A step: the module editor accepted as it stands.
    void editor() {
        guion.paso([] {
            ASSERT_TRUE(visible("Prquersal3a"));
            pulsar("Prquersal3a", "CommandButton3");
        });
    }
    void continuar() {
        guion.correr([] { pulsar("Prquersala", "CommandButton1"); });
    }
};

}  // namespace programa

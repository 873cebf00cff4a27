// The whole section for every gable case, false terrace, overhang and sheet
// type: no message, the case blocks exploded onto the facade's layers, no
// entity outside them, and one saved drawing per case that passes the audit.
#include <gtest/gtest.h>

#include <set>

#include "etapa_fachada.h"
#include "facade/caso_pinon.h"

using namespace etapa_fachada;

namespace {

TEST(SeccionFachada, CadaCasoTerrazaVueloYChapa) {
    std::set<std::string> capas{"0", "cubierta", "correas", "cotas"};
    for (auto& [nombre, color] : capasSeccionFachada()) capas.insert(nombre);
    for (int caso = 1; caso <= 4; ++caso)
        for (const char* terraza : {"Si", "No"})
            for (int vuelo : {0, 300})
                for (int tipo = 0; tipo <= 3; ++tipo) {
                    SCOPED_TRACE(testing::Message() << caso << " " << terraza << " " << vuelo << " " << tipo);
                    Lienzo l;
                    l.estado.fachada = entradas(caso, terraza, vuelo, tipo);
                    l.estado.fachada.nombrePerfil = "IPE";
                    l.estado.fachada.tamanoPerfil = 160;
                    l.estado.fachada.indicePerfil = 4;
                    auto ctx = l.preparado(X0, Y0);
                    dibujarEtapasFachada(ctx);
                    EXPECT_TRUE(l.mensajes.empty());
                    for (auto& b : l.de<acad::BlockReference>()) {
                        const auto& n = b->Name();
                        EXPECT_TRUE(n.find("suelo") != std::string::npos ||
                                    n.find("c1252") != std::string::npos)
                            << n;
                    }
                    size_t pernos = 0;
                    for (auto& b : bloquesCasoPinon(l.estado.fachada))
                        pernos += piezasBloque(b, P(0, 0)).pernos.size();
                    EXPECT_EQ(l.de<acad::Circle>().size(), pernos);
                    for (int i = 0; i < l.ms().Count(); ++i)
                        EXPECT_TRUE(capas.count(l.ms().Item(i)->Layer())) << l.ms().Item(i)->Layer();
                    // Every run ends with the crown and wall-top flashings.
                    EXPECT_TRUE(l.texto("Remate 'coronación'"));
                    EXPECT_TRUE(l.texto("Remate 'vierteaguas'"));
                    if (tipo == 1 && vuelo) {
                        EXPECT_EQ(l.guardarYAuditar("fachada_caso" + std::to_string(caso) + terraza), "");
                    }
                }
}

}  // namespace

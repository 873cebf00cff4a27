// The scenario driver: plays a scenario file against the real program,
// offscreen. See main.cpp for the steps.
#pragma once

#include <QSize>
#include <QString>
#include <QStringList>
#include <deque>
#include <memory>
#include <optional>

#include "app/programa.h"
#include "platform/forms/messages.h"

namespace escenario {

struct Paso {
    int linea = 0;
    QString texto;         // the line as written
    QStringList palabras;  // step name and its arguments
};

// Splits a scenario line into words: blanks separate, double quotes group,
// "\n" inside quotes is a line break, "\"" a quote, "\\" a backslash.
// Returns nullopt for an unterminated quote.
std::optional<QStringList> palabras(const QString& linea);

// Reads the steps of a scenario (blank lines and "#" comments skipped).
// Throws std::runtime_error naming the line when a line cannot be read.
std::vector<Paso> leer(const QString& texto);

// The screen a scenario needs: the size its first step, "screen
// WIDTHxHEIGHT", names; nothing when it names none. Throws
// std::runtime_error naming the line when the size cannot be read.
std::optional<QSize> pantallaPedida(const std::vector<Paso>& pasos);
// The offscreen platform's configuration of one screen of SIZE pixels.
QByteArray configuracionPantalla(const QSize& tamano);

struct Resultado {
    bool ok = true;
    QString mensaje;  // the failing line and why
};

struct Ajustes {
    QString carpetaEscenario;  // open paths are relative to it
    QString carpetaSalida;     // save and snapshot paths; empty: carpetaEscenario
    QString auditor;           // audit script for saved drawings; empty: none
    QString python = "/usr/bin/python3";
    QString carpetaRecursos;  // empty: the executable's folder
    int limiteSegundos = 120;
};

// Starts the program as main does, plays STEPS from the event loop and
// returns how it went. Needs a QApplication.
Resultado ejecutar(const std::vector<Paso>& pasos, const Ajustes& ajustes);

}  // namespace escenario

// Small forms of the tests' own, standing for the generators' dialogs.
#pragma once

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QStringList>

#include "platform/forms/all.h"

// A dialog with a text box and a check box whose Load puts defaults, and
// whose close hooks are recorded.
class FormaPrueba : public forms::Form {
public:
    explicit FormaPrueba(QStringList* log, bool closeBox = true) : forms::Form("FormaPrueba"), log_(log) {
        SizeTwips(4500, 3000);
        CloseBox(closeBox);
        caja = forms::addTextBox(this, "caja", "", 120, 120, 1500, 300);
        marca = forms::addCheckBox(this, "marca", "Marca", 120, 600, 1500, 300);
        salir = forms::addButton(this, "salir", "SALIR", 120, 1200, 1500, 450);
        forms::onClick(salir, this, [this] {
            // Closes itself and is shown again, as the chains' dialogs do.
            Unload();
            Show();
            if (log_) *log_ << "salir-continua";
        });
    }
    QLineEdit* caja;
    QCheckBox* marca;
    QPushButton* salir;
    bool permitirCierre = true;

protected:
    void onLoad() override {
        caja->setText("10000");
        if (log_) *log_ << "load";
    }
    bool onQueryUnload(forms::CloseReason r) override {
        if (log_) *log_ << (r == forms::CloseReason::User ? "close-user" : "close-program");
        return permitirCierre;
    }

private:
    QStringList* log_;
};

// Fresh registry per test; forms are purged when the test ends.
class FormsTest : public ::testing::Test {
protected:
    void SetUp() override { forms::registry().clear(); }
    void TearDown() override { forms::registry().clear(); }
    void registrar(bool closeBox = true) {
        forms::registry().registrar(
            "FormaPrueba", [this, closeBox] { return std::make_unique<FormaPrueba>(&log, closeBox); });
    }
    FormaPrueba& prueba() { return forms::form<FormaPrueba>("FormaPrueba"); }
    QStringList log;
};

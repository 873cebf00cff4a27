// The wait of the dialog chains: a handler hides its dialog, shows a
// sub-dialog and waits, handling window events, until its dialog is visible
// again. The wait sleeps until events arrive (no busy loop).
#pragma once

#include <QString>

namespace forms {

enum class WaitResult {
    Visible,    // the form became visible again
    Cancelled,  // cancelWaits() was called, or the program is quitting
};

// Handles events until the form named FORM is loaded and visible, or the
// wait is cancelled. Returns at once when the form is visible already.
WaitResult waitUntilVisible(const QString& form);

// Ends every wait running now with Cancelled (waits started afterwards are
// not affected). Called when a chain is abandoned and at program exit.
void cancelWaits();

// Number of waits running now (nested).
int activeWaits();

}  // namespace forms

#pragma once

// The answers of MessageBox and the toolkit's buttons that give them, for the layer's message
// boxes and for a harness that presses a box's button to give a scripted answer.

#include <QMessageBox>

namespace win16 {

// The button that gives answer (IDOK .. IDNO); NoButton for a value that is no answer.
QMessageBox::StandardButton ButtonForAnswer(int answer);

}  // namespace win16

#pragma once

// Makes AfxMessageBox show a real message box, owned by the thread's active window (else the
// main window when it belongs to this thread), captioned with the program's name (its file
// name when the program gave none) unless the call gives a caption. A box without an owner
// goes on top while the program shows a stay-on-top window, which would otherwise hide it.
// Windowed programs call it at start (AfxWinMain does).
void AfxInstallWindowMessageBox();

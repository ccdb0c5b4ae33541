#pragma once

// Makes AfxMessageBox show a real message box, owned by the thread's active window (else the
// main window when it belongs to this thread), captioned with the program's name (its file
// name when the program gave none) unless the call gives a caption. A box without an owner
// (a worker thread's) goes on top when the program has stay-on-top windows, which would
// otherwise hide it. Windowed programs call it at start (AfxWinMain does).
void AfxInstallWindowMessageBox();

// Puts the open boxes without an owner back above a stay-on-top window the program has just
// shown, so a window that comes after a box does not hide it.
void AfxRaiseOwnerlessBoxes();

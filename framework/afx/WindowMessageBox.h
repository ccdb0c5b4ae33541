#pragma once

// Makes AfxMessageBox show a real message box, owned by the thread's active window (else the
// main window when it belongs to this thread), captioned with the program's name unless the
// call gives a caption. Windowed programs call it at start (AfxWinMain does).
void AfxInstallWindowMessageBox();

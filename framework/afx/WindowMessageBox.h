#pragma once

#include <windows.h>

// Makes AfxMessageBox show a real message box, owned by the thread's active window (else the
// main window when it belongs to this thread), captioned with the program's name (its file
// name when the program gave none) unless the call gives a caption. Windowed programs call it
// at start (AfxWinMain does).
//
// A box without an owner (a worker thread's) stays above every stay-on-top window of the
// program for as long as it is open, whichever came first. Both are in the topmost band,
// where Wine lets a window climb above another on its own: it moves a window up in the
// z-order when the X server reports it exposed or under the pointer, and such reports of a
// window just shown can be handled after the box was raised. So while a box is open the
// program's stay-on-top windows step down to the top of the normal band, below the box
// whatever reorders them there, and go back to the topmost band when the last box closes.
// The X server draws a window it has just mapped on top of the others, whatever Wine's z-order
// says: a form shown while a box is open has the box brought to the front of the display
// after it.
void AfxInstallWindowMessageBox();

// Keeps `window`, a top-level window of the program, on top of other windows, below the
// program's open boxes without an owner (`keep` false when it goes). Called on the window's
// thread. While it is kept, the window is posted AfxOnTopChangedMessage() when the first box
// opens and when the last one closes; its thread then calls AfxPlaceOnTop.
void AfxKeepOnTop(HWND window, bool keep);
UINT AfxOnTopChangedMessage();
// Puts a kept window in its band: the topmost one, or the top of the normal one while a box
// without an owner is open. Called on the window's thread, also before it is shown.
void AfxPlaceOnTop(HWND window);

// Shows the open boxes without an owner in front of a window the program has just shown:
// the display draws a window it maps on top of the others, whatever the z-order says.
void AfxShowOwnerlessBoxesInFront();

// The program is ending: its open boxes without an owner close (as by their Cancel), and
// later ones return IDCANCEL at once, so a worker still waiting on one does not hold the
// program, nor leave the box on the screen alone.
void AfxEndOwnerlessBoxes();

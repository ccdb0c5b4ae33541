#include "framework/afx/ControlBar.h"

void CControlBar::OnUpdateCmdUI(CCmdTarget*, bool) {}

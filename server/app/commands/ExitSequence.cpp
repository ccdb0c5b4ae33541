#include "server/app/commands/ExitSequence.h"

#include "framework/afx/MessageBox.h"

bool CExitSequence::Exit(ISteps& steps)
{
    if (AfxMessageBox("Do you want to exit?", afx::kMbYesNo | afx::kMbIconQuestion) != afx::kIdYes) {
        return false;
    }
    return Close(steps);
}

bool CExitSequence::Close(ISteps& steps)
{
    if (!steps.SaveModified()) {
        return false;
    }
    steps.Uninitialise();
    steps.Destroy();
    return true;
}

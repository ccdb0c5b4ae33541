#pragma once

// The order of the Exit command (and the window's close box): ask "Do you want to exit?",
// then the document's save prompt, and only after Yes or No there shut the servers and the
// feed down and destroy the window. No at the first question or Cancel at the save prompt
// leaves everything running as it was.
class CExitSequence {
public:
    // What the frame does at each step.
    class ISteps {
    public:
        virtual ~ISteps() = default;
        // The document's save prompt; false when the user cancelled or the save failed.
        virtual bool SaveModified() = 0;
        // Ends collection, the server threads and the feed.
        virtual void Uninitialise() = 0;
        // Destroys the window without asking again.
        virtual void Destroy() = 0;
    };

    // The Exit command and SC_CLOSE: asks first. True when the program is ending.
    static bool Exit(ISteps& steps);
    // A close that needs no question (the question was asked already): from the save prompt on.
    static bool Close(ISteps& steps);
};

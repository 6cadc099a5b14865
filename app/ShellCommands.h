#pragma once

class MirvalApp;
class QLineEdit;
class StringGrid;

// The shell's own commands: exit, the about window and the three focus commands. Handlers are named as on
// the form.
class ShellCommands {
public:
    // The controls the focus commands go to, owned by the main window.
    struct Targets {
        QLineEdit* search = nullptr;
        StringGrid* list = nullptr;
        StringGrid* sales = nullptr;
    };

    ShellCommands(MirvalApp& app, Targets targets);

    void ExitClick();
    // The main window's close request: asked, and refused unless the user agrees.
    void FormCloseQuery(bool& canClose);
    void NHelpClick();
    void N37Click();
    void N42Click();
    void N43Click();

private:
    MirvalApp& app_;
    Targets targets_;
};

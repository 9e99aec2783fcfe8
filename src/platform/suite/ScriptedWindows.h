#pragma once

// Every modal look-up window (the pick lists and the search windows of the code-search and
// patient-search components) is shown through ExecModal. While a ScriptedWindows lives, each
// such window, once its modal loop runs, is handed to the next step of the script, which may
// type into it and press its keys as a cashier would; a window that a step leaves open (or
// that finds the script empty) is cancelled, so no test ever waits on a modal window.

#include <QString>

#include <deque>
#include <functional>
#include <vector>

class QDialog;

namespace suite {

// Shows the dialog modally (QDialog::exec) and returns its result.
int ExecModal(QDialog& dialog);

class ScriptedWindows {
public:
    using Step = std::function<void(QDialog&)>;

    ScriptedWindows();
    ~ScriptedWindows();
    ScriptedWindows(const ScriptedWindows&) = delete;
    ScriptedWindows& operator=(const ScriptedWindows&) = delete;

    // The step for the next window that opens.
    void then(Step step);

    // Window titles in the order the windows opened.
    const std::vector<QString>& opened() const { return opened_; }
    int pending() const { return static_cast<int>(steps_.size()); }

private:
    friend int ExecModal(QDialog&);
    std::deque<Step> steps_;
    std::vector<QString> opened_;
    ScriptedWindows* previous_ = nullptr;
};

}  // namespace suite

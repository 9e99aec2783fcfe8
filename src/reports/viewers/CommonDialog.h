#pragma once

#include <QString>

#include <functional>

class QWidget;

// The save-file dialog of the report windows. Filter is written "Description|pattern"
// (pairs separated by "|"); FileName is the chosen path, kept for the next showing. A name
// typed without an extension gets none. Tests answer it through a scripted answerer.
class CommonDialog {
public:
    QString Filter;
    QString FileName;
    QString DialogTitle;

    // Shows the dialog; false (FileName unchanged) when it was cancelled.
    bool ShowSave(QWidget* parent);

    // While set, ShowSave shows nothing and takes this answer: the chosen path, or "" for
    // Cancel. Returns the previous answerer.
    using Answerer = std::function<QString(const CommonDialog& dialog)>;
    static Answerer SetScriptedAnswerer(Answerer answerer);

    // The filter in the form the file dialog takes ("Description (*.xls)").
    QString NameFilters() const;
};

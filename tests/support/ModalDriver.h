#pragma once

// Drives the modal dialogs that the code under test opens (through ui::ExecModal). Each dialog,
// once its modal loop runs, goes to the handler registered for its object name, or else to the
// next step in order; a dialog that its handler leaves open, or that finds none, is cancelled.
// Handlers act at once on the dialog (type, press buttons), and a dialog opened from a
// handler is driven the same way. Message boxes are answered by ui::ScriptedBoxes; without
// one, a box reaches the driver like any dialog.
//
// A box answered at once can hide a loop: on a desktop the window under it is activated again
// when the box closes, and a window that says something whenever it is activated shows the box
// again, and again. So the driver counts what it was shown: Count() and Count(text) let a test
// check that a message came once, and past Limit() windows (a loop, not a day's work) it fails
// the test once, naming the last window, and lets every further window close unanswered.
#include "platform/ui/ModalDialog.h"

#include <QDialog>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <deque>
#include <functional>
#include <map>
#include <vector>

#include <gtest/gtest.h>

class ModalDriver : public ui::ModalHook {
public:
    using Handler = std::function<void(QWidget* dialog)>;
    using Step = std::function<void(QDialog& dialog)>;

    // Runs `handler` on each new modal dialog named `objectName`, in the order they appear.
    void On(const QString& objectName, Handler handler) { handlers_[objectName].push_back(std::move(handler)); }
    // The step for the next dialog that no named handler takes.
    void then(Step step) { steps_.push_back(std::move(step)); }

    // Object names of the dialogs seen, in order.
    const QStringList& Seen() const { return seen_; }
    // Their window titles, in order.
    const std::vector<QString>& opened() const { return titles_; }
    // Steps not used yet.
    int pending() const { return static_cast<int>(steps_.size()); }

    // How many modal windows were shown; with a text, how many of them said it (a message
    // box's text, or a dialog's title, containing it).
    int Count() const { return static_cast<int>(titles_.size()); }
    int Count(const QString& text) const {
        int n = 0;
        for (std::size_t i = 0; i < titles_.size(); ++i)
            if (texts_[i].contains(text) || titles_[i].contains(text)) ++n;
        return n;
    }
    // What each window said, in order: a message box's text, else its title.
    const QStringList& Texts() const { return texts_; }
    // Past this many windows the test fails (a loop); 0 lets any number through.
    void SetLimit(int limit) { limit_ = limit; }
    int Limit() const { return limit_; }

protected:
    void Shown(QDialog& dialog) override {
        seen_ << dialog.objectName();
        titles_.push_back(dialog.windowTitle());
        auto* box = qobject_cast<QMessageBox*>(&dialog);
        texts_ << (box ? box->text() : dialog.windowTitle());
        if (limit_ > 0 && Count() > limit_) {
            if (!overLimit_)
                ADD_FAILURE() << Count() << " modal windows shown, more than " << limit_
                              << " (a window showing a box again whenever the last closes?); the last: \""
                              << texts_.back().toStdString() << "\"";
            overLimit_ = true;
            return;  // closed unanswered
        }
        auto named = handlers_.find(dialog.objectName());
        if (named != handlers_.end() && !named->second.empty()) {
            Handler handler = std::move(named->second.front());
            named->second.pop_front();
            handler(&dialog);
            return;
        }
        if (steps_.empty()) return;
        Step step = std::move(steps_.front());
        steps_.pop_front();
        if (step) step(dialog);
    }

private:
    std::map<QString, std::deque<Handler>> handlers_;
    std::deque<Step> steps_;
    QStringList seen_;
    std::vector<QString> titles_;
    QStringList texts_;
    int limit_ = 50;
    bool overLimit_ = false;
};

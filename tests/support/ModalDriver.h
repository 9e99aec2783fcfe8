#pragma once

// Drives the modal dialogs that the code under test opens (through ui::ExecModal). Each dialog,
// once its modal loop runs, goes to the handler registered for its object name, or else to the
// next step in order; a dialog that its handler leaves open, or that finds none, is cancelled.
// Handlers act at once on the dialog (type, press buttons), and a dialog opened from a
// handler is driven the same way. Message boxes are answered by ui::ScriptedBoxes; without
// one, a box reaches the driver like any dialog.

#include "platform/ui/ModalDialog.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <deque>
#include <functional>
#include <map>
#include <vector>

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

protected:
    void Shown(QDialog& dialog) override {
        seen_ << dialog.objectName();
        titles_.push_back(dialog.windowTitle());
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
};

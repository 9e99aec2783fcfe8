/*
 * Stands in for a screen when a controller is tested. The controller's setters change rows in a
 * map and its getters read them back, while focus, tab, messages and hint land in public members
 * for the test to inspect. The set given at construction decides what Has reports and which fields
 * may be written.
 */
#pragma once

// A screen as a table of fields: the plain controllers' entry view, with no widget.

#include "entry/common/view/EntryView.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>

namespace entrytest {

using entry::EntryField;
using entry::EntryView;
using entry::FieldName;
using entry::MessageKind;

class TableView : public EntryView {
public:
    struct State {
        QString text;
        bool enabled = true;
        bool locked = false;
        bool visible = true;
    };
    explicit TableView(std::set<EntryField> has) : has_(std::move(has)) {}

    bool Has(EntryField f) const override { return has_.count(f) > 0; }
    QString Text(EntryField f) const override { return Get(f).text; }
    void SetText(EntryField f, const QString& t) override { Put(f).text = t; }
    bool IsEnabled(EntryField f) const override { return Get(f).enabled; }
    void SetEnabled(EntryField f, bool on) override { Put(f).enabled = on; }
    void SetLocked(EntryField f, bool on) override { Put(f).locked = on; }
    bool IsVisible(EntryField f) const override { return Get(f).visible; }
    void SetVisible(EntryField f, bool on) override { Put(f).visible = on; }
    void Focus(EntryField f) override { focus = f; }
    void ShowLinesTab(int t) override { tab = t; }
    void Message(const QString& text, MessageKind kind) override {
        messages.push_back(text);
        lastKind = kind;
    }
    void StatusHint(const QString& text) override { hint = text; }

    // A field not yet written reads as a default State: empty, enabled, unlocked and visible.
    // Looking it up with find keeps a read from adding a row.
    State Get(EntryField f) const {
        const auto it = fields_.find(f);
        return it == fields_.end() ? State{} : it->second;
    }
    // EXPECT_TRUE marks the test as failed but does not stop it, so a write to a lacking field
    // still creates its row.
    State& Put(EntryField f) {
        EXPECT_TRUE(Has(f)) << "the controller wrote a field the screen lacks: " << FieldName(f).toStdString();
        return fields_[f];
    }

    std::optional<EntryField> focus;
    std::optional<int> tab;
    QStringList messages;
    // Belongs to the newest entry in messages; Information before any message came.
    MessageKind lastKind = MessageKind::Information;
    QString hint;

private:
    std::set<EntryField> has_;
    std::map<EntryField, State> fields_;
};

}  // namespace entrytest

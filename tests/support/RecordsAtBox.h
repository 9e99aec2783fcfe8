#pragma once

// The pending records as the disk holds them while a message box is up, for a kill between a
// save's commit and its answer: the program killed while the box that tells the answer is on the
// screen leaves the records' folder as it was then. PutBack writes it so again (what a restart
// finds); the window opened afresh then reads back what the cashier was never sure to read.

#include "entry/pending/PendingSaves.h"
#include "platform/ui/MsgBox.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QString>

#include <gtest/gtest.h>

namespace support {

// The records' folder as it was at one moment (Take).
class HeldRecords {
public:
    void Take() {
        held_.clear();
        taken_ = true;
        const QDir folder(entry::pending::Folder());
        for (const QString& name : folder.entryList({QStringLiteral("*.json")}, QDir::Files)) {
            QFile file(folder.absoluteFilePath(name));
            if (file.open(QIODevice::ReadOnly)) held_.insert(name, file.readAll());
        }
    }
    bool Taken() const { return taken_; }
    // The records' texts then.
    QStringList Held() const {
        QStringList texts;
        for (const QByteArray& bytes : held_) texts << QString::fromUtf8(bytes);
        return texts;
    }
    // The folder as the kill left it: every record then held written back, no other.
    void PutBack() const {
        QDir folder(entry::pending::Folder());
        for (const QString& name : folder.entryList({QStringLiteral("*.json")}, QDir::Files)) folder.remove(name);
        for (auto it = held_.begin(); it != held_.end(); ++it) {
            QFile file(folder.absoluteFilePath(it.key()));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << file.fileName().toStdString();
            file.write(it.value());
        }
    }

private:
    QMap<QString, QByteArray> held_;
    bool taken_ = false;
};

// The folder taken at each box `boxes` shows whose prompt starts with `prompt` ("" for every
// box); the last one counts.
class RecordsAtBox : public HeldRecords {
public:
    RecordsAtBox(ui::ScriptedBoxes& boxes, QString prompt = {}) : boxes_(boxes), prompt_(std::move(prompt)) {
        boxes_.onShow([this](const ui::ShownBox& box) {
            if (box.prompt.startsWith(prompt_)) Take();
        });
    }
    ~RecordsAtBox() { boxes_.onShow({}); }
    RecordsAtBox(const RecordsAtBox&) = delete;
    RecordsAtBox& operator=(const RecordsAtBox&) = delete;
    bool Seen() const { return Taken(); }

private:
    ui::ScriptedBoxes& boxes_;
    QString prompt_;
};

}  // namespace support

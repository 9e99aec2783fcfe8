#pragma once

// While one of these lives, every statement text that a side dialog sends is recorded, in
// order, exactly as it goes to the connection. Tests use it to check the texts themselves,
// not only what the embedded engine made of them.

#include <QStringList>

namespace entrydialogs {

class SentStatements {
public:
    SentStatements();
    ~SentStatements();
    SentStatements(const SentStatements&) = delete;
    SentStatements& operator=(const SentStatements&) = delete;

    const QStringList& texts() const { return texts_; }
    void clear() { texts_.clear(); }

    // Called for every text sent; records it in the innermost living recorder.
    static void Record(const QString& text);

private:
    QStringList texts_;
    SentStatements* previous_ = nullptr;
};

}  // namespace entrydialogs

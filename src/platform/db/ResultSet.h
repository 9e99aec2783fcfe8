#pragma once

#include "platform/db/RowTable.h"

#include <QString>

#include <memory>
#include <vector>

namespace db::detail {

// The names of a result's columns, shared by copies: a prepared statement's names go to every
// result it gives without being copied one by one. Changed only through the members below,
// which copy them first when they are shared.
class ColumnNames {
public:
    ColumnNames() = default;
    ColumnNames(std::vector<QString> names)  // NOLINT: a list of names is a ColumnNames
        : names_(std::make_shared<std::vector<QString>>(std::move(names))) {}

    const std::vector<QString>& list() const { return names_ ? *names_ : None(); }
    // The names as shared by copies (null when there are none): they never change while shared.
    std::shared_ptr<const std::vector<QString>> shared() const { return names_; }
    const std::vector<QString>* sharedList() const { return names_.get(); }
    operator const std::vector<QString>&() const { return list(); }  // NOLINT
    std::size_t size() const { return names_ ? names_->size() : 0; }
    bool empty() const { return size() == 0; }
    const QString& operator[](std::size_t i) const { return (*names_)[i]; }
    std::vector<QString>::const_iterator begin() const { return list().begin(); }
    std::vector<QString>::const_iterator end() const { return list().end(); }

    void reserve(std::size_t n) { Own().reserve(n); }
    void push_back(QString name) { Own().push_back(std::move(name)); }
    template <typename It>
    void assign(It first, It last) {
        std::vector<QString> names(first, last);
        names_ = std::make_shared<std::vector<QString>>(std::move(names));
    }
    void EraseFirst() { Own().erase(Own().begin()); }
    void clear() { names_.reset(); }

private:
    static const std::vector<QString>& None() {
        static const std::vector<QString> none;
        return none;
    }
    std::vector<QString>& Own() {
        if (!names_) names_ = std::make_shared<std::vector<QString>>();
        else if (names_.use_count() > 1) names_ = std::make_shared<std::vector<QString>>(*names_);
        return *names_;
    }
    std::shared_ptr<std::vector<QString>> names_;
};

// The columns and rows of one statement's result, as the backends hand them over.
struct ResultSet {
    bool hasColumns = false;  // false for statements that return no rows at all
    ColumnNames columns;
    RowTable rows;
};

}  // namespace db::detail

#pragma once

// Fixtures of the report tests: row sources, the text of a PDF, the cells of a workbook.

#include "platform/db/Variant.h"
#include "platform/report/RowSource.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace reporttest {

using Row = std::vector<db::Variant>;

// Rows given in advance.
class FixtureSource : public report::RowSource {
public:
    FixtureSource(QStringList columns, std::vector<Row> rows)
        : columns_(std::move(columns)), rows_(std::move(rows)) {}
    void Open() override {
        pos_ = 0;
        ++opens;
    }
    QStringList Columns() const override { return columns_; }
    bool Next(Row& row) override {
        if (pos_ >= rows_.size()) return false;
        row = rows_[pos_++];
        return true;
    }
    int opens = 0;

private:
    QStringList columns_;
    std::vector<Row> rows_;
    size_t pos_ = 0;
};

// Rows made one at a time by a function of the row number; holds none of them.
class GeneratedSource : public report::RowSource {
public:
    GeneratedSource(QStringList columns, long count, std::function<Row(long)> make)
        : columns_(std::move(columns)), count_(count), make_(std::move(make)) {}
    void Open() override {
        next_ = 0;
        ++opens;
    }
    QStringList Columns() const override { return columns_; }
    bool Next(Row& row) override {
        ++calls;
        if (next_ >= count_) return false;
        row = make_(next_++);
        return true;
    }
    int opens = 0;
    long calls = 0;

private:
    QStringList columns_;
    long count_;
    std::function<Row(long)> make_;
    long next_ = 0;
};

// The text of a PDF file as `pdftotext -layout` prints it (support/PdfText.h).
QString PdfText(const QString& pdfPath);
// The number of pages of a PDF file.
int PdfPages(const QString& pdfPath);

// The cells of one worksheet of an .xlsx file, by reference ("A1" -> text of the value).
QMap<QString, QString> SheetCells(const QString& xlsxPath, int sheet = 1);
// The number format code of a cell ("" for the general format).
QString CellNumberFormat(const QString& xlsxPath, const QString& cell, int sheet = 1);

// The text of a file in the source tree.
QByteArray SourceFile(const QString& relativePath);

}  // namespace reporttest

#pragma once

// A window's column map: which field of a line each grid column shows, under which heading,
// how wide (in twips; 0 hides the column, kDefaultWidth leaves the grid's own width). The
// position in the map is the column number the window's code and its neighbours use.

#include <QString>
#include <QStringList>

#include <vector>

namespace entry {

inline constexpr int kDefaultWidth = -1;
// The width, in twips, of a column the map leaves at the grid's default.
inline constexpr int kGridDefaultWidthTwips = 1000;

template <typename Field>
struct ColumnSpec {
    Field field;
    QString heading;
    int widthTwips = kDefaultWidth;
};

template <typename Field>
using ColumnMap = std::vector<ColumnSpec<Field>>;

// The row as the texts of its columns, column 0 first.
template <typename Line, typename Field>
QStringList ToColumnTexts(const Line& line, const ColumnMap<Field>& map) {
    QStringList out;
    out.reserve(static_cast<int>(map.size()));
    for (const auto& c : map) out << line.Text(c.field);
    return out;
}

// A row from the texts of its columns (missing texts are empty; texts of columns that hold
// no field are dropped).
template <typename Line, typename Field>
Line FromColumnTexts(const QStringList& texts, const ColumnMap<Field>& map) {
    Line line;
    for (std::size_t i = 0; i < map.size() && static_cast<int>(i) < texts.size(); ++i)
        line.SetText(map[i].field, texts.at(static_cast<int>(i)));
    return line;
}

// The column of a field in the map; -1 when the map does not show it.
template <typename Field>
int ColumnOf(const ColumnMap<Field>& map, Field field) {
    for (std::size_t i = 0; i < map.size(); ++i)
        if (map[i].field == field) return static_cast<int>(i);
    return -1;
}

}  // namespace entry

#pragma once

// GoogleTest shows a QString in a failure as its quoted text.

#include <QString>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

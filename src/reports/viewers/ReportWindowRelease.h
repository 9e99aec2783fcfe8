#pragma once

#include <memory>

namespace report { class ReportDocument; }

// What a closing report window does with its document: it lets go of its own document, and
// clears CurrentReport when CurrentReport still holds that same document. A document opened
// since for another report (by a command that has not shown it yet, or shown in another
// window) stays where it is.
void ReleaseReportWindowDocument(std::shared_ptr<report::ReportDocument>& own);

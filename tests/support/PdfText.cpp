/*
 * Opens a PDF with poppler, settles the page count first, then gathers the pages' UTF-8 bytes and
 * decodes them once.
 */
#include "support/PdfText.h"

#include <poppler-document.h>
#include <poppler-page.h>

#include <QFile>

#include <memory>

namespace support {

bool ReadPdf(const QString& path, QString* text, int* pages) {
    if (text) text->clear();
    if (!QFile::exists(path)) return false;
    const std::unique_ptr<poppler::document> document(poppler::document::load_from_file(QFile::encodeName(path).toStdString()));
    if (!document || document->is_locked()) return false;
    const int count = document->pages();
    if (pages) *pages = count;
    // PdfPages passes a null `text` and ends here, with no page created.
    if (!text) return true;
    QByteArray all;
    for (int i = 0; i < count; ++i) {
        const std::unique_ptr<poppler::page> page(document->create_page(i));
        // `text` was cleared at the start and is set after the loop, so a failed page leaves it
        // empty, never partial.
        if (!page) return false;
        // The physical layout is pdftotext's -layout; each page's text ends with its form feed.
        const poppler::byte_array bytes = page->text(poppler::rectf(), poppler::page::physical_layout).to_utf8();
        all.append(bytes.data(), qsizetype(bytes.size()));
    }
    *text = QString::fromUtf8(all);
    return true;
}

}  // namespace support

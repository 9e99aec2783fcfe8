#pragma once

// The report viewer control: shows a report document's pages (the same renderer that prints
// them), with page navigation, zoom, the group tree and the viewer's own print command.

#include <QWidget>

#include <memory>

class QAction;
class QLabel;
class QPrinter;
class QPrintPreviewWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace report {

class ReportDocument;

class ReportViewer : public QWidget {
    Q_OBJECT
public:
    explicit ReportViewer(QWidget* parent = nullptr);
    ~ReportViewer() override;

    // The document shown; the viewer keeps it while it is the source.
    void SetReportSource(std::shared_ptr<ReportDocument> document);
    const std::shared_ptr<ReportDocument>& ReportSource() const { return document_; }

    // The group tree beside the pages, and the toolbar button that shows or hides it.
    void SetDisplayGroupTree(bool show);
    bool DisplayGroupTree() const;
    void SetEnableGroupTree(bool enable);
    bool EnableGroupTree() const;

    // Lays the pages out and shows the first one. A failure (a faulty document, a query
    // that fails) is shown in the viewer and kept in LastError().
    void ViewReport();
    // The viewer's print command: the print dialog, then the printer (no dialog while
    // printing is redirected to files). A failure is shown in the viewer. True when the report
    // went to the printer; false when the print dialog was cancelled or printing failed.
    bool PrintReport();
    // Drops the document and the pages painted from it.
    void Clear();

    int PageCount() const;
    int CurrentPage() const;
    void ShowPage(int page);
    const QString& LastError() const { return lastError_; }
    QTreeWidget* GroupTree() const { return tree_; }
    // The keys that work in the pages, said at the right of the toolbar with `closing` (how the
    // window holding the viewer is closed, "Esc: close").
    void SetKeysHint(const QString& closing);
    QString KeysHint() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Paint(QPrinter* printer);
    void AlignPageTop();
    void ShowError(const QString& message);
    void UpdatePageLabel();
    bool PageKey(int key, Qt::KeyboardModifiers modifiers);

    std::shared_ptr<ReportDocument> document_;
    std::unique_ptr<QPrinter> printer_;
    QPrintPreviewWidget* preview_ = nullptr;
    QTreeWidget* tree_ = nullptr;
    QLabel* error_ = nullptr;
    QLabel* pageLabel_ = nullptr;
    QLabel* keysHint_ = nullptr;
    QAction* treeAction_ = nullptr;
    QString lastError_;
    bool keepPageTop_ = false;
};

}  // namespace report

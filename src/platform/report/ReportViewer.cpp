#include "platform/report/ReportViewer.h"

#include "platform/db/DbError.h"
#include "platform/report/PrintSettings.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportError.h"

#include <QAction>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QEvent>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QTimer>
#include <QHeaderView>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QSplitter>
#include <QStyle>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace report {

ReportViewer::ReportViewer(QWidget* parent)
    : QWidget(parent), printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    printer_->setFullPage(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("viewerToolbar"));
    toolbar->setIconSize(QSize(16, 16));
    QStyle* s = style();
    treeAction_ = toolbar->addAction(s->standardIcon(QStyle::SP_FileDialogListView), tr("Group Tree"));
    treeAction_->setCheckable(true);
    treeAction_->setVisible(false);
    toolbar->addSeparator();
    QAction* first = toolbar->addAction(s->standardIcon(QStyle::SP_MediaSkipBackward), tr("First Page"));
    QAction* previous = toolbar->addAction(s->standardIcon(QStyle::SP_MediaSeekBackward), tr("Previous Page"));
    pageLabel_ = new QLabel(this);
    pageLabel_->setObjectName(QStringLiteral("pageLabel"));
    pageLabel_->setMinimumWidth(90);
    pageLabel_->setAlignment(Qt::AlignCenter);
    toolbar->addWidget(pageLabel_);
    QAction* next = toolbar->addAction(s->standardIcon(QStyle::SP_MediaSeekForward), tr("Next Page"));
    QAction* last = toolbar->addAction(s->standardIcon(QStyle::SP_MediaSkipForward), tr("Last Page"));
    toolbar->addSeparator();
    QAction* zoomOut = toolbar->addAction(tr("-"));
    zoomOut->setToolTip(tr("Zoom Out"));
    QAction* zoomIn = toolbar->addAction(tr("+"));
    zoomIn->setToolTip(tr("Zoom In"));
    QAction* fitWidth = toolbar->addAction(tr("Page Width"));
    QAction* wholePage = toolbar->addAction(tr("Whole Page"));
    toolbar->addSeparator();
    QAction* print = toolbar->addAction(tr("Print..."));
    print->setObjectName(QStringLiteral("viewerPrint"));
    auto* spacer = new QWidget(toolbar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    toolbar->addWidget(spacer);
    keysHint_ = new QLabel(this);
    keysHint_->setObjectName(QStringLiteral("keysHint"));
    keysHint_->setContentsMargins(0, 0, 8, 0);
    toolbar->addWidget(keysHint_);
    layout->addWidget(toolbar);

    error_ = new QLabel(this);
    error_->setObjectName(QStringLiteral("viewerError"));
    error_->setWordWrap(true);
    error_->setStyleSheet(QStringLiteral("QLabel { color: #a00000; background: #fff4f4; padding: 6px; }"));
    error_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    error_->hide();
    layout->addWidget(error_);

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    tree_ = new QTreeWidget(splitter);
    tree_->setObjectName(QStringLiteral("groupTree"));
    tree_->setHeaderHidden(true);
    tree_->hide();
    preview_ = new QPrintPreviewWidget(printer_.get(), splitter);
    preview_->setObjectName(QStringLiteral("pages"));
    preview_->setZoomMode(QPrintPreviewWidget::FitToWidth);
    splitter->addWidget(tree_);
    splitter->addWidget(preview_);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({180, 800});
    layout->addWidget(splitter, 1);

    connect(preview_, &QPrintPreviewWidget::paintRequested, this, &ReportViewer::Paint);
    if (auto* view = preview_->findChild<QGraphicsView*>()) {
        // The keys go to the pages: Page Up and Page Down, the arrows, Home and End.
        setFocusPolicy(Qt::StrongFocus);
        preview_->setFocusProxy(view);
        setFocusProxy(view);
        view->setFocusPolicy(Qt::StrongFocus);
        view->installEventFilter(this);
        connect(view->verticalScrollBar(), &QAbstractSlider::actionTriggered, this, [this] { keepPageTop_ = false; });
    }
    connect(preview_, &QPrintPreviewWidget::previewChanged, this, &ReportViewer::UpdatePageLabel);
    connect(treeAction_, &QAction::toggled, tree_, &QWidget::setVisible);
    connect(first, &QAction::triggered, this, [this] { ShowPage(1); });
    connect(previous, &QAction::triggered, this, [this] { ShowPage(CurrentPage() - 1); });
    connect(next, &QAction::triggered, this, [this] { ShowPage(CurrentPage() + 1); });
    connect(last, &QAction::triggered, this, [this] { ShowPage(PageCount()); });
    connect(zoomIn, &QAction::triggered, preview_, [this] { preview_->zoomIn(); });
    connect(zoomOut, &QAction::triggered, preview_, [this] { preview_->zoomOut(); });
    connect(fitWidth, &QAction::triggered, preview_, &QPrintPreviewWidget::fitToWidth);
    connect(wholePage, &QAction::triggered, preview_, &QPrintPreviewWidget::fitInView);
    connect(print, &QAction::triggered, this, &ReportViewer::PrintReport);
    connect(tree_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        ShowPage(item->data(0, Qt::UserRole).toInt());
    });
    UpdatePageLabel();
}

ReportViewer::~ReportViewer() {
    delete preview_;  // before the printer it paints on
    preview_ = nullptr;
}

void ReportViewer::SetReportSource(std::shared_ptr<ReportDocument> document) {
    document_ = std::move(document);
    if (document_) printer_->setPageLayout(document_->PageLayout());
}

void ReportViewer::SetDisplayGroupTree(bool show) {
    treeAction_->setChecked(show);
    tree_->setVisible(show);
}

bool ReportViewer::DisplayGroupTree() const { return treeAction_->isChecked(); }

void ReportViewer::SetEnableGroupTree(bool enable) { treeAction_->setVisible(enable); }

bool ReportViewer::EnableGroupTree() const { return treeAction_->isVisible(); }

void ReportViewer::ShowError(const QString& message) {
    lastError_ = message;
    error_->setText(message);
    error_->setVisible(!message.isEmpty());
}

void ReportViewer::Paint(QPrinter* printer) {
    tree_->clear();
    if (!document_) return;
    try {
        const ReportDocument::RenderResult result = document_->Render(*printer);
        std::vector<QTreeWidgetItem*> parents;
        for (const OutlineEntry& entry : result.outline) {
            const size_t depth = size_t(std::max(1, entry.level)) - 1;
            parents.resize(std::min(parents.size(), depth));
            QTreeWidgetItem* item = parents.empty() ? new QTreeWidgetItem(tree_)
                                                    : new QTreeWidgetItem(parents.back());
            item->setText(0, entry.text.isEmpty() ? tr("(blank)") : entry.text);
            item->setData(0, Qt::UserRole, entry.page);
            if (parents.size() == depth) parents.push_back(item);
        }
        ShowError(QString());
    } catch (const ReportError& e) {
        ShowError(e.Message());
    } catch (const db::DbError& e) {
        ShowError(QStringLiteral("%1: %2").arg(document_->DocumentName(), e.Description()));
    } catch (const std::exception& e) {
        ShowError(QStringLiteral("%1: %2").arg(document_->DocumentName(), QString::fromLocal8Bit(e.what())));
    }
}

void ReportViewer::ViewReport() {
    preview_->updatePreview();
    ShowPage(1);
    UpdatePageLabel();
}

bool ReportViewer::PrintReport() {
    if (!document_) return false;
    try {
        return document_->PrintOut(!PrintSettings::Redirected());
    } catch (const ReportError& e) {
        ShowError(e.Message());
    } catch (const db::DbError& e) {
        ShowError(QStringLiteral("%1: %2").arg(document_->DocumentName(), e.Description()));
    } catch (const std::exception& e) {
        ShowError(QStringLiteral("%1: %2").arg(document_->DocumentName(), QString::fromLocal8Bit(e.what())));
    }
    return false;
}

void ReportViewer::SetKeysHint(const QString& closing) {
    QString hint = tr("PgUp/PgDn, Home/End: scroll");
    if (!closing.isEmpty()) hint += QStringLiteral("    ") + closing;
    keysHint_->setText(hint);
}

QString ReportViewer::KeysHint() const { return keysHint_->text(); }

bool ReportViewer::PageKey(int key, Qt::KeyboardModifiers modifiers) {
    // Home and End (with Ctrl or without) go to the top of the first page and the foot of the
    // last; the scroll area itself takes Page Up, Page Down and the arrows.
    if ((modifiers & ~(Qt::ControlModifier | Qt::KeypadModifier)) != Qt::NoModifier) return false;
    if (key != Qt::Key_Home && key != Qt::Key_End) return false;
    auto* view = preview_->findChild<QGraphicsView*>();
    if (!view || PageCount() <= 0) return false;
    ShowPage(key == Qt::Key_Home ? 1 : PageCount());
    keepPageTop_ = false;
    QScrollBar* bar = view->verticalScrollBar();
    bar->setValue(key == Qt::Key_Home ? bar->minimum() : bar->maximum());
    return true;
}

void ReportViewer::Clear() {
    document_.reset();
    tree_->clear();
    preview_->updatePreview();
}

int ReportViewer::PageCount() const { return preview_->pageCount(); }

int ReportViewer::CurrentPage() const { return preview_->currentPage(); }

void ReportViewer::ShowPage(int page) {
    const int count = PageCount();
    if (count <= 0) return;
    preview_->setCurrentPage(std::clamp(page, 1, count));
    keepPageTop_ = true;
    AlignPageTop();
    UpdatePageLabel();
}

void ReportViewer::AlignPageTop() {
    // The preview centres the current page; a page taller than the view is shown from its
    // top instead, also after the window is resized, until the user scrolls.
    auto* view = preview_->findChild<QGraphicsView*>();
    const int count = PageCount();
    if (!view || !view->scene() || count <= 0) return;
    std::vector<QGraphicsItem*> pages;
    for (QGraphicsItem* item : view->scene()->items())
        if (!item->parentItem()) pages.push_back(item);
    if (int(pages.size()) != count) return;
    std::sort(pages.begin(), pages.end(), [](QGraphicsItem* a, QGraphicsItem* b) {
        return a->sceneBoundingRect().top() < b->sceneBoundingRect().top();
    });
    const QRectF target = pages[std::clamp(CurrentPage(), 1, count) - 1]->sceneBoundingRect();
    const QRectF visible = view->mapToScene(view->viewport()->rect()).boundingRect();
    if (target.height() > visible.height())
        view->centerOn(QPointF(visible.center().x(), target.top() + visible.height() / 2 - 8));
}

bool ReportViewer::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && qobject_cast<QGraphicsView*>(watched)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (PageKey(key->key(), key->modifiers())) return true;
        if (key->key() == Qt::Key_PageDown || key->key() == Qt::Key_PageUp) keepPageTop_ = false;
    }
    if (event->type() == QEvent::Resize && keepPageTop_ && qobject_cast<QGraphicsView*>(watched))
        QTimer::singleShot(0, this, &ReportViewer::AlignPageTop);
    return QWidget::eventFilter(watched, event);
}

void ReportViewer::UpdatePageLabel() {
    const int count = PageCount();
    pageLabel_->setText(count > 0 ? tr("Page %1 of %2").arg(CurrentPage()).arg(count) : QString());
}

}  // namespace report

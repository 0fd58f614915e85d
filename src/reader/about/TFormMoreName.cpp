/*
 * Builds the 13 by 4 credits grid. Row 0 holds the header texts drawn as a fixed row, and rows 1
 * to 8 each name the same contributor, one contribution, its mail and its page. The grid and
 * dialog are filled and sized on the change from hidden to shown: setVisible calls FormShow, then
 * FitToText, then the base class, and showEvent centres the dialog. Mouse tracking on the viewport
 * gives a hand cursor over the mail cells, and a click on one opens a "mailto:" address.
 */
#include "reader/about/TFormMoreName.h"

#include "widgets/Placement.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>

#include <algorithm>

namespace pageloom {
namespace {

constexpr int Rows = 13;
constexpr int Columns = 4;
// Rows 1 to 8, one for each entry of Contributions.
constexpr int ContributorRows = 8;
// Zero-based, the third column.
constexpr int MailColumn = 2;
// The least widths and height of the grid's columns and rows; they grow to their text.
constexpr int ColumnWidths[Columns] = {70, 139, 146, 129};
constexpr int RowHeight = 17;
constexpr int Margin = 8; // around the grid, and between it and the button
constexpr QSize ButtonSize(75, 25);
const char* const Header[] = {"姓名", "添加代码", "电子邮件", "主页"};
const char* const Contributions[ContributorRows] = {
    "GB码=>BIG5码的转换", "建议：行距加倍", "建议：添加下划线",   "建议：全屏显示",
    "支持RTF、INI文件",   "建议：定时提醒", "建议：增加查找功能", "GB码、BIG5码的自动识别"};
// The features came from the project itself; it answers for them at its own addresses.
constexpr char Contributor[] = "青灯书屋开发组";
constexpr char ContributorMail[] = "dev@pageloom.example";
constexpr char ContributorPage[] = "http://www.pageloom.example";

} // namespace

TFormMoreName::TFormMoreName(QWidget* owner, AddressOpener openAddress)
    : QDialog(owner), AuthorInfo(new QTableWidget(Rows, Columns, this)),
      ok_(new QPushButton("确定", this)), openAddress_(std::move(openAddress)) {
    setWindowTitle("合作者简介");
    AuthorInfo->move(Margin, Margin);
    AuthorInfo->horizontalHeader()->hide();
    AuthorInfo->verticalHeader()->hide();
    AuthorInfo->verticalHeader()->setDefaultSectionSize(RowHeight);
    AuthorInfo->verticalHeader()->setMinimumSectionSize(RowHeight);
    AuthorInfo->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    AuthorInfo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    AuthorInfo->setShowGrid(true);
    AuthorInfo->viewport()->setMouseTracking(true);
    AuthorInfo->viewport()->installEventFilter(this);
    ok_->resize(ButtonSize);
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    // Mail cells always hold an item, because FormShow fills rows 1 to 8 before the dialog can be
    // clicked.
    connect(AuthorInfo, &QTableWidget::cellClicked, this, [this](int row, int column) {
        if (IsMailCell(row, column))
            openAddress_("mailto:" + AuthorInfo->item(row, column)->text().toStdString());
    });
}

bool TFormMoreName::IsMailCell(int row, int column) {
    // Row 0 is the header and rows 9 to 12 are empty, so only rows 1 to 8 qualify: (3, 2) is a
    // mail cell, (0, 2) and (9, 2) are not. The -1 that rowAt and columnAt give outside the cells
    // also fails.
    return column == MailColumn && row >= 1 && row <= ContributorRows;
}

void TFormMoreName::setVisible(bool visible) {
    // Only the change from hidden to shown refills and resizes. A second setVisible(true) changes
    // nothing.
    if (visible && !isVisible()) {
        FormShow();
        FitToText();
    }
    QDialog::setVisible(visible);
}

void TFormMoreName::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CentreOnScreen(this);
}

// The header row is drawn as the grid's fixed row; rows 9 to 12 stay empty.
void TFormMoreName::FormShow() {
    // Frees the old items but keeps the 13 rows and 4 columns.
    AuthorInfo->clearContents();
    for (int column = 0; column < Columns; ++column) {
        auto* cell = new QTableWidgetItem(Header[column]);
        // Enabled only, so header cells cannot be selected.
        cell->setFlags(Qt::ItemIsEnabled);
        cell->setBackground(palette().button());
        AuthorInfo->setItem(0, column, cell);
    }
    for (int row = 1; row <= ContributorRows; ++row) {
        const char* const texts[] = {Contributor, Contributions[row - 1], ContributorMail,
                                     ContributorPage};
        for (int column = 0; column < Columns; ++column)
            AuthorInfo->setItem(row, column, new QTableWidgetItem(texts[column]));
    }
}

// Measured while the dialog is hidden, when the grid measures every cell rather than those it
// shows.
void TFormMoreName::FitToText() {
    // Polishing first applies the style's fonts and margins to what is measured.
    ensurePolished();
    AuthorInfo->ensurePolished();
    AuthorInfo->resizeColumnsToContents();
    // Each column keeps at least its least width: content measuring 60 in column 0 becomes 70,
    // while 160 stays 160.
    for (int column = 0; column < Columns; ++column)
        AuthorInfo->setColumnWidth(column,
                                   std::max(ColumnWidths[column], AuthorInfo->columnWidth(column)));
    AuthorInfo->resizeRowsToContents();
    for (int row = 0; row < Rows; ++row)
        AuthorInfo->setRowHeight(row, std::max(RowHeight, AuthorInfo->rowHeight(row)));
    // The frame counts on both sides.
    const int frame = 2 * AuthorInfo->frameWidth();
    // With scroll bars off they take no room from the size set below.
    AuthorInfo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    AuthorInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The section lengths still add up while the headers are hidden.
    AuthorInfo->resize(AuthorInfo->horizontalHeader()->length() + frame,
                       AuthorInfo->verticalHeader()->length() + frame);
    // A grid 486 wide gives a dialog 502 wide and the button x (502 - 75) / 2 = 213.
    const int width = AuthorInfo->width() + 2 * Margin;
    // bottom() is the last pixel row, so the + 1 starts the margin below it.
    ok_->move((width - ok_->width()) / 2, AuthorInfo->geometry().bottom() + 1 + Margin);
    setFixedSize(width, ok_->geometry().bottom() + 1 + Margin);
}

bool TFormMoreName::eventFilter(QObject* watched, QEvent* event) {
    if (watched == AuthorInfo->viewport() && event->type() == QEvent::MouseMove) {
        // Position in viewport coordinates, which rowAt and columnAt expect.
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        const bool link = IsMailCell(AuthorInfo->rowAt(at.y()), AuthorInfo->columnAt(at.x()));
        AuthorInfo->viewport()->setCursor(link ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
    // Always passed on, so the grid still handles the mouse move.
    return QDialog::eventFilter(watched, event);
}

} // namespace pageloom

#include "reader/about/TFormMoreName.h"

#include "widgets/Placement.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>

namespace pageloom {
namespace {

constexpr int Rows = 13;
constexpr int ContributorRows = 8;
constexpr int MailColumn = 2;
constexpr int ColumnWidths[] = {70, 139, 146, 129};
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
    : QDialog(owner), AuthorInfo(new QTableWidget(Rows, 4, this)),
      openAddress_(std::move(openAddress)) {
    setWindowTitle("合作者简介");
    setFixedSize(526, 221);
    AuthorInfo->setGeometry(8, 8, 510, 172);
    AuthorInfo->horizontalHeader()->hide();
    AuthorInfo->verticalHeader()->hide();
    AuthorInfo->verticalHeader()->setDefaultSectionSize(17);
    AuthorInfo->verticalHeader()->setMinimumSectionSize(17);
    for (int column = 0; column < 4; ++column)
        AuthorInfo->setColumnWidth(column, ColumnWidths[column]);
    AuthorInfo->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    AuthorInfo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    AuthorInfo->setShowGrid(true);
    AuthorInfo->viewport()->setMouseTracking(true);
    AuthorInfo->viewport()->installEventFilter(this);
    auto* ok = new QPushButton("确定", this);
    ok->setGeometry(225, 188, 75, 25);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(AuthorInfo, &QTableWidget::cellClicked, this, [this](int row, int column) {
        if (IsMailCell(row, column))
            openAddress_("mailto:" + AuthorInfo->item(row, column)->text().toStdString());
    });
}

bool TFormMoreName::IsMailCell(int row, int column) {
    return column == MailColumn && row >= 1 && row <= ContributorRows;
}

void TFormMoreName::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CentreOnScreen(this);
    FormShow();
}

// The header row is drawn as the grid's fixed row; rows 9 to 12 stay empty.
void TFormMoreName::FormShow() {
    AuthorInfo->clearContents();
    for (int column = 0; column < 4; ++column) {
        auto* cell = new QTableWidgetItem(Header[column]);
        cell->setFlags(Qt::ItemIsEnabled);
        cell->setBackground(palette().button());
        AuthorInfo->setItem(0, column, cell);
    }
    for (int row = 1; row <= ContributorRows; ++row) {
        const char* const texts[] = {Contributor, Contributions[row - 1], ContributorMail,
                                     ContributorPage};
        for (int column = 0; column < 4; ++column)
            AuthorInfo->setItem(row, column, new QTableWidgetItem(texts[column]));
    }
}

bool TFormMoreName::eventFilter(QObject* watched, QEvent* event) {
    if (watched == AuthorInfo->viewport() && event->type() == QEvent::MouseMove) {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        const bool link = IsMailCell(AuthorInfo->rowAt(at.y()), AuthorInfo->columnAt(at.x()));
        AuthorInfo->viewport()->setCursor(link ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace pageloom

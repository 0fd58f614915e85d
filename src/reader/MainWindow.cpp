/*
 * Implements the reader's borderless book window: click areas over the picture, a tray icon,
 * painting of both pages, page numbers and the guide line, and saving settings on close.
 * FormCreate fixes the start-up order: settings, their view, maximising, layout, then the first
 * document. The session turns pages and calls back ShowSpread through onPageChanged. Every size
 * change passes through FormResize, which lays out and repaginates. InSetBounds and InMaximize
 * mark geometry changes the code makes itself, so move and resize handlers do not store them as
 * the user's.
 */
#include "reader/MainWindow.h"

#include "reader/BuiltinPictures.h"
#include "reader/PictureLoader.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QSaveFile>
#include <QWindow>

#include <cstdio>
#include <filesystem>

namespace pageloom {
namespace {

// Red is in the low byte. For example, 0x3366CC gives red 0xCC, green 0x66 and blue 0x33.
QColor WindowsColor(int value) {
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

QFont MakeFont(const FontSetting& f) {
    QFont font(QString::fromStdString(f.name));
    // A size of zero or below falls back to 12 points.
    font.setPointSize(f.size > 0 ? f.size : 12);
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setStrikeOut(f.strikeOut);
    font.setUnderline(f.underline);
    return font;
}

// A page's composed text as drawn: one string per line, tabs as blanks.
QStringList ViewLines(const std::string& gbk) {
    QStringList lines = FromGbk(gbk).split("\r\n");
    // A final CRLF leaves an empty last piece, which is dropped. So "a\r\nb\r\n" gives two lines,
    // not three.
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.pop_back();
    for (QString& line : lines)
        line.replace('\t', QString(QtHost::TabBlanks, ' '));
    return lines;
}

} // namespace

TFormMain::TFormMain(Registry& reg, const ReaderOptions& options)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), reg_(reg),
      FormMess(new TFormMess(this)), host_(this, FormMess), session_(host_, reg, settings_) {
    setWindowTitle("青灯书屋");
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(MinBookWidth, MinBookHeight);
    FormCreate(options);
}

TFormMain::~TFormMain() {
    // The callback is cleared first, so nothing the session does while members are torn down
    // reaches ShowSpread on this window.
    session_.onPageChanged = nullptr;
}

void TFormMain::FormCreate(const ReaderOptions& options) {
    archiveTempDir_ = options.archiveTempDir;
    reportPaints_ = qEnvironmentVariableIsSet("PAGELOOM_TIMING");
    WriteReaderLocation(options);
    bookPicture_ = BookPicture();
    // The built-in book is drawn before the icon because the icon is scaled from it.
    // CreateTrayIcon reads windowIcon, so the icon must come first.
    setWindowIcon(
        QIcon(bookPicture_.scaled(64, 44, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    CreateTrayIcon();
    CreateAreas();
    CreateMenus();
    setAcceptDrops(true);
    TimeKeyDelay.setInterval(600);
    connect(&TimeKeyDelay, &QTimer::timeout, this, [this] { TimeKeyDelayTimer(); });
    session_.onPageChanged = [this] { ShowSpread(); };

    // Init: settings, their view, the window, then the first document.
    Init_Var(reg_, {options.appDir, options.archiveTempDir, options.registerFileTypes}, settings_);
    session_.recent.Load();
    ApplyFlags start;
    // Only the picture step is requested here. Maximising and layout are run explicitly just
    // below.
    start.picture = true;
    Init_Setup(start);
    // While InMaximize is set, FormResize records the size but neither lays out nor paginates.
    // Init_Window then lays out once.
    InMaximize = true;
    Init_Max();
    InMaximize = false;
    Init_Window();
    session_.Start(options.args, options.currentDir);
}

// The program's folder, for other programs that look for the reader.
void TFormMain::WriteReaderLocation(const ReaderOptions& options) {
    if (options.dataDir.empty())
        return;
    // QSaveFile writes to a temporary file and replaces the old one only on commit, so readers
    // never see half a line. The content is appDir with a trailing slash and CRLF.
    QSaveFile file(QString::fromStdString(options.dataDir) + "/qdswml.ini");
    if (file.open(QIODevice::WriteOnly)) {
        file.write(QByteArray::fromStdString(options.appDir + "/\r\n"));
        file.commit();
    }
}

void TFormMain::CreateTrayIcon() {
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return;
    tray_ = new QSystemTrayIcon(windowIcon(), this);
    tray_->setToolTip("青灯书屋");
    connect(tray_, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                // While a modal dialog is open, tray clicks are ignored, so the book cannot be
                // shown or its menu opened beneath the dialog.
                if (ModalDialogOpen())
                    return;
                if (reason == QSystemTrayIcon::DoubleClick)
                    ItemShowClick();
                else if (reason == QSystemTrayIcon::Context)
                    MenuMain->popup(QCursor::pos());
            });
    tray_->show();
}

void TFormMain::CreateAreas() {
    ImagePagePrev = new ClickArea(this, "上一页");
    ImagePageNext = new ClickArea(this, "下一页");
    ImagePagePrev->onLeftClick = [this] { PagePrev(); };
    ImagePageNext->onLeftClick = [this] { PageNext(); };
    ImagePagePrev->onRightClick =
        ImagePageNext->onRightClick = [this](QPoint at) { MenuPageMove->popup(at); };
    ImageMinSize = new ClickArea(this, "最小化");
    ImageMinSize->onLeftClick = [this] { HideBook(); };
    ImageMove = new ClickArea(this, "移动书本");
    ImageMove->onLeftPress = [this](QMouseEvent* e) { StartSystemMove(e); };
    ImageMove->onDrag = [this](QMouseEvent* e) { FollowManualMove(e); };
    ImageResize = new ClickArea(this, "改变书本大小");
    ImageResize->onLeftPress = [this](QMouseEvent* e) { StartSystemResize(e); };
    ImageResize->onDrag = [this](QMouseEvent* e) {
        // A null offset means the window manager took over the resize, or resizing is off.
        // Otherwise the offset runs from the bottom-right corner to the press. Example: window at
        // (100,50), 600x400, pressed at (690,440) gives offset (-10,-10). Dragging to (750,500)
        // then puts the corner at (760,510) and sizes the window to 660x460.
        if (!dragOffset_.isNull()) {
            const QPoint corner = e->globalPosition().toPoint() - dragOffset_;
            resize(corner.x() - x(), corner.y() - y());
        }
    };
    PanelLabel = new ClickArea(this, "");
    PanelLabel->hide();
    // The ribbon remembers where inside itself it was grabbed and follows the cursor within the
    // book by that offset.
    PanelLabel->onLeftPress = [this](QMouseEvent* e) { dragOffset_ = e->position().toPoint(); };
    PanelLabel->onDrag = [this](QMouseEvent* e) {
        PanelLabel->move(mapFromGlobal(e->globalPosition().toPoint()) - dragOffset_);
    };
}

// Moving and sizing go to the window manager's own loops; where there is none (a bare X
// server), the areas move or size the book themselves while the button is held.
void TFormMain::StartSystemMove(QMouseEvent* event) {
    // The offset is cleared first, so a refused or system-handled move leaves FollowManualMove
    // nothing to follow.
    dragOffset_ = {};
    if (settings_.WindowMove && !isMaximized())
        BeginMove(event);
}

void TFormMain::BeginMove(QMouseEvent* event) {
    dragOffset_ = {};
    if (!windowHandle() || !windowHandle()->startSystemMove())
        dragOffset_ = event->globalPosition().toPoint() - pos();
}

void TFormMain::FollowManualMove(QMouseEvent* event) {
    if (!dragOffset_.isNull())
        move(event->globalPosition().toPoint() - dragOffset_);
}

void TFormMain::StartSystemResize(QMouseEvent* event) {
    dragOffset_ = {};
    // There is no resizing while maximised, in edit mode, or when the setting is off.
    if (!settings_.WindowResize || isMaximized() || session_.book.EditMode)
        return;
    if (!windowHandle() || !windowHandle()->startSystemResize(Qt::RightEdge | Qt::BottomEdge))
        dragOffset_ = event->globalPosition().toPoint() - QPoint(x() + width(), y() + height());
}

void TFormMain::Init_Setup(const ApplyFlags& flags) {
    // The flag brackets the call, so move and resize events delivered meanwhile are not stored as
    // user changes.
    InSetBounds = true;
    setGeometry(settings_.window.left, settings_.window.top, settings_.window.width,
                settings_.window.height);
    InSetBounds = false;
    ApplyFonts();
    if (flags.picture)
        LoadPictures();
    if (flags.maximize)
        Init_Max();
    if (flags.window)
        Init_Window();
    if (flags.processing)
        session_.book.Init_Page_Do();
    // A change to window, page or processing repaginates, and the page strings are rebuilt after
    // it.
    if (flags.window || flags.page || flags.processing) {
        Init_Page();
        session_.book.Init_Page_String();
    }
    Init_UnderLine();
    update();
}

void TFormMain::ApplyFonts() {
    PageFont = MakeFont(settings_.PageFont);
    YeFont = MakeFont(settings_.YeFont);
    host_.SetPageFont(PageFont);
    session_.book.pages.FontChanged();
}

void TFormMain::LoadPictures() {
    bookPicture_ = LoadBookPicture(settings_.BackPicture, settings_.BackPictureFile, host_).picture;
    PanelLabel->SetPicture(
        LoadRibbonPicture(settings_.LabelPicture, settings_.LabelPictureFile, host_).picture);
    const ButtonPictures buttons = LoadButtonPictures(settings_.ShowControlButtons);
    ImageMinSize->SetPicture(buttons.minimize);
    ImageMove->SetPicture(buttons.move);
    ImageResize->SetPicture(buttons.resize);
    update();
}

void TFormMain::Init_Max() {
    if (settings_.MaxShow) {
        // Only the maximised bit is changed, and other state bits such as minimised are kept.
        setWindowState(windowState() | Qt::WindowMaximized);
    } else {
        setWindowState(windowState() & ~Qt::WindowMaximized);
    }
}

void TFormMain::Init_Window() {
    const Bounds& w = settings_.window;
    layout_ = pageloom::Init_Window(w.width, w.height);
    // Geometry is set only when it differs from the stored bounds and the window is not maximised.
    if (geometry() != QRect(w.left, w.top, w.width, w.height) && !isMaximized()) {
        InSetBounds = true;
        setGeometry(w.left, w.top, w.width, w.height);
        InSetBounds = false;
    }
    auto place = [](QWidget* widget, const Rect& r) {
        widget->setGeometry(r.left, r.top, r.width, r.height);
    };
    place(ImagePagePrev, layout_.ImagePagePrev);
    place(ImagePageNext, layout_.ImagePageNext);
    place(ImageMinSize, layout_.ImageMinSize);
    place(ImageMove, layout_.ImageMove);
    place(ImageResize, layout_.ImageResize);
    place(PanelLabel, layout_.PanelLabel);
    // The buttons are raised so they stay above the page areas and the ribbon where their
    // rectangles overlap.
    ImageMinSize->raise();
    ImageMove->raise();
    ImageResize->raise();
    session_.book.pages.PageWidth = layout_.PageWidth;
    session_.book.pages.PageHeight = layout_.PageHeight;
    update();
}

void TFormMain::resizeEvent(QResizeEvent*) {
    FormResize();
}

void TFormMain::moveEvent(QMoveEvent*) {
    if (!InSetBounds) {
        settings_.window.left = x();
        settings_.window.top = y();
    }
}

// Every size change: the book is laid out and paginated again at the same relative place.
void TFormMain::FormResize() {
    if (InSetBounds)
        return;
    settings_.window = {x(), y(), width(), height()};
    // Both flags are checked after settings_.window is stored, so InMaximize still records the
    // size while skipping layout.
    if (InMaximize)
        return;
    const BookLayout before = layout_;
    Init_Window();
    // Pages that keep their size keep their lines; the clipboard is read anew at every
    // layout all the same.
    if (layout_.PageWidth != before.PageWidth || layout_.PageHeight != before.PageHeight ||
        session_.book.CurFileName == ClipboardDocumentName)
        Init_Page();
    // RestoreYe is set once so the first layout after opening returns to LastFilePage. After that,
    // each layout keeps the current page.
    if (session_.RestoreYe) {
        session_.RestoreYe = false;
        ChangeYe(settings_.LastFilePage);
    } else {
        ChangeYe(session_.book.pages.CurYe);
    }
}

void TFormMain::Init_Page() {
    session_.Init_Page();
}

void TFormMain::ChangeYe(int page) {
    session_.ChangeYe(page);
}

// After every page change: the new spread, the guide back on the first line, the ribbon.
void TFormMain::ShowSpread() {
    page1_ = ViewLines(session_.book.LabelPage1);
    page2_ = ViewLines(session_.book.LabelPage2);
    // Each new spread puts the guide back on the first line of the left page.
    guide_ = {};
    Init_UnderLine();
    const Bookmarks& marks = session_.bookmarks;
    PanelLabel->setToolTip(QString::fromStdString(marks.RibbonTip()));
    PanelLabel->setVisible(marks.RibbonVisible(session_.book.EditMode));
    update();
}

void TFormMain::Init_UnderLine() {
    update();
}

void TFormMain::MoveUnderLine(int delta) {
    const Pagination& pages = session_.book.pages;
    UnderlineMove move =
        pageloom::MoveUnderLine(guide_, delta, pages.CurYe, pages.YeCount, pages.PageLines, false);
    // turnTo is non-zero only when the guide moves past the spread, and the page is turned before
    // the new guide is stored.
    if (move.turnTo)
        ChangeYe(move.turnTo);
    guide_ = move.guide;
    Init_UnderLine();
}

QString TFormMain::PageNumber(int page) const {
    const Pagination& pages = session_.book.pages;
    // The right number is hidden when the spread's second page does not exist. For example, with
    // CurYe 7 and YeCount 7 only the left number shows.
    if (!settings_.ShowYe || (page == 2 && pages.CurYe + 1 > pages.YeCount))
        return {};
    const bool left = page == 1;
    const std::string text =
        (left ? settings_.Ye1Prefix : settings_.Ye2Prefix) +
        PageNumberText(pages.CurYe + (left ? 0 : 1),
                       left ? settings_.Ye1ShowTotal : settings_.Ye2ShowTotal, pages.YeCount) +
        (left ? settings_.Ye1Suffix : settings_.Ye2Suffix);
    return QString::fromStdString(text);
}

QPoint TFormMain::PageNumberPlace(int page) const {
    const QFontMetrics metrics(YeFont);
    const QString text = PageNumber(page);
    const int w = metrics.horizontalAdvance(text);
    const int h = metrics.height();
    const Point p =
        page == 1
            ? LeftPageNumberPlace(settings_.Ye1Position, width(), height(), layout_.ScaleX, w, h)
            : RightPageNumberPlace(settings_.Ye2Position, width(), height(), layout_.ScaleX, w, h);
    return {p.x, p.y};
}

void TFormMain::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The stretched picture covers every pixel, which is why WA_OpaquePaintEvent is set.
    painter.drawPixmap(rect(), bookPicture_);

    painter.setFont(PageFont);
    painter.setPen(WindowsColor(settings_.PageFont.color));
    const int lineHeight = host_.LineHeight();
    const int ascent = QFontMetrics(PageFont).ascent();
    for (int page = 1; page <= 2; ++page) {
        const Rect area = page == 1 ? layout_.LabelPage1() : layout_.LabelPage2();
        // Each page is clipped to its text area, so long lines do not spill onto the gutter or
        // cover.
        painter.setClipRect(area.left, area.top, area.width, area.height);
        const QStringList& lines = PageLines(page);
        for (int i = 0; i < lines.size(); ++i)
            painter.drawText(area.left, area.top + i * lineHeight + ascent, lines[i]);
    }
    painter.setClipping(false);

    painter.setFont(YeFont);
    painter.setPen(WindowsColor(settings_.YeFont.color));
    const int yeAscent = QFontMetrics(YeFont).ascent();
    for (int page = 1; page <= 2; ++page) {
        const QString number = PageNumber(page);
        if (!number.isEmpty()) {
            const QPoint at = PageNumberPlace(page);
            painter.drawText(at.x(), at.y() + yeAscent, number);
        }
    }

    if (settings_.switches.UnderLine && !session_.book.EditMode) {
        const int left = guide_.onRightPage ? layout_.Page2Left : layout_.Page1Left;
        const int top = guide_.Top(layout_.PageTop, settings_.UnderLineDistance, lineHeight,
                                   settings_.switches.HangD);
        // A width of zero or below still draws a 1-pixel line.
        painter.fillRect(left, top, layout_.PageWidth, std::max(1, settings_.UnderLineWidth),
                         WindowsColor(settings_.UnderLineColor));
    }
    if (reportPaints_)
        std::fprintf(stderr, "painted %lld\n", QDateTime::currentMSecsSinceEpoch());
}

// The window manager's minimise hides the book into the tray as the minimise button does.
void TFormMain::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isMinimized() && tray_ && !ModalDialogOpen())
        QTimer::singleShot(0, this, [this] { hide(); });
}

bool TFormMain::ModalDialogOpen() const {
    return QApplication::activeModalWidget() != nullptr;
}

void TFormMain::HideBook() {
    // Without a tray there would be no way back to a hidden window, so the book is minimised
    // instead.
    if (tray_)
        hide();
    else
        showMinimized();
}

void TFormMain::ShowMainForm() {
    if (isHidden() || isMinimized()) {
        if (settings_.MaxShow)
            showMaximized();
        else
            showNormal();
    }
    raise();
    activateWindow();
}

void TFormMain::closeEvent(QCloseEvent* event) {
    const Bounds current{x(), y(), width(), height()};
    // normalGeometry gives the unmaximised bounds, which the session stores alongside the current
    // ones.
    const QRect normal = normalGeometry();
    const Bounds NormalBounds{normal.x(), normal.y(), normal.width(), normal.height()};
    settings_.window = current;
    settings_.MaxShow = isMaximized();
    SaveSettings(reg_, settings_, session_.Closing(current, isMaximized(), NormalBounds));
    // InSetBounds stays set, so the hide and any later move events leave the saved bounds
    // untouched.
    InSetBounds = true;
    hide();
    if (!settings_.AppDir.empty())
        QDir::setCurrent(QString::fromStdString(settings_.AppDir));
    if (!archiveTempDir_.empty()) {
        std::error_code ec;
        // The error_code overload makes a failed removal of the archive folder quiet instead of
        // throwing.
        std::filesystem::remove_all(archiveTempDir_, ec);
    }
    if (tray_)
        tray_->hide();
    event->accept();
}

} // namespace pageloom

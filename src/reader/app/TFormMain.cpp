#include "reader/app/TFormMain.h"

#include "core/files/AtomicFile.h"
#include "core/files/DeleteTree.h"
#include "core/files/FileLock.h"
#include "core/files/RegularFile.h"
#include "core/settings/ServerHosts.h"
#include "reader/about/AboutCommands.h"
#include "reader/archives/ZipArchives.h"
#include "reader/autoturn/AutoPageTurning.h"
#include "reader/bookmarks/BookmarkCommands.h"
#include "reader/chapters/ChapterCommands.h"
#include "reader/clock/BookClock.h"
#include "reader/companions/CompanionPrograms.h"
#include "reader/editing/PageEditing.h"
#include "reader/files/FileCommands.h"
#include "reader/game/TFormGame.h"
#include "reader/music/MusicCommands.h"
#include "reader/navigation/PageTurning.h"
#include "reader/noveleditor/NovelEditorCommands.h"
#include "reader/pageview/PageView.h"
#include "reader/pictures/BuiltinPictures.h"
#include "reader/pictures/PictureLoader.h"
#include "reader/processing/ProcessingCommands.h"
#include "reader/recent/RecentCommands.h"
#include "reader/search/SearchCommands.h"
#include "reader/setup/SetupCommands.h"
#include "reader/update/UpdateCommands.h"
#include "reader/window/FontSettings.h"
#include "reader/windowcontrols/WindowControls.h"
#include "widgets/MessageBoxes.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QHideEvent>
#include <QPainter>
#include <QShowEvent>

#include <cstdio>

namespace pageloom {

TFormMain::TFormMain(Registry& reg, Clock& clock, const ReaderOptions& options)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), reg_(reg), FormMess(this, clock),
      session_(FormMess, measure_, clipboard_, reg, settings_) {
    setWindowTitle("青灯书屋");
    setAttribute(Qt::WA_OpaquePaintEvent);
    // No larger than the settings can hold, so that the size saved at close reads back.
    setMinimumSize(MinBookWidth, MinBookHeight);
    setMaximumSize(MaxBookSize, MaxBookSize);
    CreateFeatures(clock, options);
    FormCreate(options);
}

TFormMain::~TFormMain() {
    session_.SetPageChangedHandler(nullptr);
}

void TFormMain::CreateFeatures(Clock& clock, const ReaderOptions& options) {
    view_ = std::make_unique<PageView>(*this, measure_);
    controls_ = std::make_unique<WindowControls>(*this);
    files_ = std::make_unique<FileCommands>(*this);
    archives_ = std::make_unique<ZipArchives>(*this);
    session_.SetArchiveSource(archives_.get());
    recent_ = std::make_unique<RecentCommands>(*this, clock);
    bookmarks_ = std::make_unique<BookmarkCommands>(*this);
    processing_ = std::make_unique<ProcessingCommands>(*this, *view_);
    turning_ = std::make_unique<PageTurning>(*this, *view_, *controls_, recent_->ItemFilePrev,
                                             recent_->ItemFileNext);
    autoTurn_ = std::make_unique<AutoPageTurning>(*this, *view_, clock);
    search_ = std::make_unique<SearchCommands>(*this, *view_, *autoTurn_);
    chapters_ = std::make_unique<ChapterCommands>(*this, *view_, *autoTurn_);
    editing_ = std::make_unique<PageEditing>(*this, *view_);
    novelEditor_ = std::make_unique<NovelEditorCommands>(*this);
    clock_ = std::make_unique<BookClock>(*this, clock);
    music_ = std::make_unique<MusicCommands>(*this, reg_, options.makeMp3Player);
    setup_ = std::make_unique<SetupCommands>(*this, reg_, [this] { return music_->Files(); });
    companions_ = std::make_unique<CompanionPrograms>(*this, options.appDir, options.startProgram);
    const ServerHosts servers = ReadServerHosts(reg_);
    about_ = std::make_unique<AboutCommands>(*this, servers, options.openAddress, [this, &clock] {
        if (!game_)
            game_ = new TFormGame(this, clock, SystemGameRandom());
        game_->show();
    });
    update_ = std::make_unique<UpdateCommands>(
        *this, clock, options.dataDir,
        UpdateServices{options.appDir, servers.webSite, options.makeHttpClient(servers.update),
                       servers.update, options.startProgram, options.openAddress});
    CreateMenus();
    keys_ = KeyTable();
}

void TFormMain::FormCreate(const ReaderOptions& options) {
    reportPaints_ = qEnvironmentVariableIsSet("PAGELOOM_TIMING");
    WriteReaderLocation(options);
    setWindowIcon(BookIcon());
    setAcceptDrops(true);
    session_.SetPageChangedHandler([this] { ShowSpread(); });

    // Init: settings, their view, the window, then the first document.
    Init_Var(reg_, {options.appDir, options.archiveTempDir, options.registerFileTypes}, settings_);
    session_.recent.Load();
    ApplyFlags start;
    start.picture = true;
    Init_Setup(start);
    InMaximize = true;
    Init_Max();
    InMaximize = false;
    Init_Window();
    ShowErrors(session_.Start(options.args, options.currentDir));
}

// The program's folder, for other programs that look for the reader; written only when it
// changed, as a write waits for the disk. Readers starting together take turns, and the first
// clears away what a killed write left.
void TFormMain::WriteReaderLocation(const ReaderOptions& options) {
    if (options.dataDir.empty())
        return;
    const std::string path = options.dataDir + "/qdswml.ini";
    const std::string text = options.appDir + "/\r\n";
    FileLock lock(path);
    RemoveLeftoverTemporaries(path);
    const FileResult<std::string> stored = ReadRegularFile(path, "", text.size());
    if (stored && stored.value() == text)
        return;
    NoProgress quiet;
    WriteFileAtomically(
        path, 1, [&](int) { return std::string_view(text); }, quiet, "");
}

void TFormMain::Init_Setup(const ApplyFlags& flags) {
    InSetBounds = true;
    setGeometry(settings_.window.left, settings_.window.top, settings_.window.width,
                settings_.window.height);
    InSetBounds = false;
    // The built-in book decodes on its own thread while the fonts are set up.
    if (flags.picture)
        LoadPictures();
    ApplyFonts();
    clock_->ShowTime(settings_.ShowTime);
    autoTurn_->Rearm();
    if (flags.maximize)
        Init_Max();
    if (flags.window)
        Init_Window();
    // New fonts or page numbers may move the rows of text, which a new layout places anyway.
    const bool textMoved = PlaceText();
    if (flags.processing)
        session_.book.Init_Page_Do();
    // The spread on show is laid out anew at the same place; none is on show before the start
    // opens the first document.
    const bool paginated = session_.book.pages().YeCount() > 0;
    if (paginated && (flags.window || flags.page || flags.processing || textMoved)) {
        Init_Page();
        ChangeYe(session_.book.pages().CurYe());
    }
    view_->Init_UnderLine();
    update();
}

bool TFormMain::PlaceText() {
    const TextBand& band = view_->PlaceText();
    const Pagination& pages = session_.book.pages();
    const bool changed =
        pages.PageWidth() != layout_.PageWidth || pages.PageHeight() != band.height;
    session_.book.SetPageArea(layout_.PageWidth, band.height);
    update();
    return changed;
}

void TFormMain::ApplyFonts() {
    const QFont pageFont = MakeFont(settings_.PageFont);
    measure_.SetPageFont(pageFont);
    view_->SetFonts(pageFont, MakeFont(settings_.YeFont));
    session_.book.FontChanged();
}

void TFormMain::LoadPictures() {
    const std::optional<FileError> bookError = background_.Load(
        settings_.BackPicture, settings_.BackPictureFile, size(), devicePixelRatioF());
    LoadedPicture ribbon = LoadRibbonPicture(settings_.LabelPicture, settings_.LabelPictureFile);
    bookmarks_->SetRibbonPicture(ribbon.picture);
    controls_->SetButtonPictures(LoadButtonPictures(settings_.ShowControlButtons));
    for (const auto& error : {bookError, ribbon.error})
        if (error)
            ShowFileError(this, *error);
    update();
}

void TFormMain::Init_Max() {
    controls_->Init_Max();
}

void TFormMain::Init_Window() {
    const Bounds& w = settings_.window;
    layout_ = pageloom::Init_Window(w.width, w.height);
    if (geometry() != QRect(w.left, w.top, w.width, w.height) && !isMaximized()) {
        InSetBounds = true;
        setGeometry(w.left, w.top, w.width, w.height);
        InSetBounds = false;
    }
    turning_->Place(layout_);
    bookmarks_->Place(layout_);
    controls_->Place(layout_);
    clock_->Place();
    PlaceText();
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
    if (InMaximize)
        return;
    const Pagination& pages = session_.book.pages();
    const int width = pages.PageWidth(), height = pages.PageHeight();
    Init_Window();
    // Pages that keep their size keep their lines; the clipboard is read anew at every
    // layout all the same.
    if (pages.PageWidth() != width || pages.PageHeight() != height ||
        session_.book.CurFileName() == ClipboardDocumentName)
        Init_Page();
    if (session_.TakeRestoreYe())
        ChangeYe(settings_.LastFilePage);
    else
        ChangeYe(session_.book.pages().CurYe());
}

void TFormMain::Init_Page() {
    session_.Init_Page();
}

void TFormMain::ChangeYe(int page) {
    session_.ChangeYe(page);
}

// After every page change: the new spread and its ribbon.
void TFormMain::ShowSpread() {
    view_->ShowSpread();
    autoTurn_->Rearm();
    bookmarks_->ShowRibbon();
    update();
}

void TFormMain::ShowErrors(const FileErrors& errors) {
    ShowFileErrors(this, errors);
}

void TFormMain::PopupMenuMain(QPoint at) {
    (session_.book.EditMode() ? editing_->MenuEdit : MenuMain)->popup(at);
}

const QStringList& TFormMain::PageLines(int page) const {
    return view_->PageLines(page);
}

QString TFormMain::PageNumber(int page) const {
    return view_->PageNumber(page);
}

QPoint TFormMain::PageNumberPlace(int page) const {
    return view_->PageNumberPlace(page);
}

const UnderlineGuide& TFormMain::Guide() const {
    return view_->Guide();
}

const TextBand& TFormMain::TextArea() const {
    return view_->Text();
}

void TFormMain::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    background_.Paint(painter, rect());
    view_->Paint(painter);
    chapters_->BookPainted();
    if (reportPaints_)
        std::fprintf(stderr, "painted %lld\n", QDateTime::currentMSecsSinceEpoch());
    if (!firstPaintDone_) {
        firstPaintDone_ = true;
        QMetaObject::invokeMethod(
            this, [this] { AfterFirstPaint(); }, Qt::QueuedConnection);
    }
}

// Asking the desktop whether it has a tray and finding the sound output take their time,
// which the first spread need not wait for.
void TFormMain::AfterFirstPaint() {
    controls_->CreateTrayIcon();
    music_->Start();
}

// Hiding the book (not the window manager's minimising) takes the music window with it.
void TFormMain::hideEvent(QHideEvent* event) {
    if (!event->spontaneous())
        music_->BookHidden();
}

void TFormMain::showEvent(QShowEvent* event) {
    if (!event->spontaneous())
        music_->BookShown();
}

// The window manager's minimise hides the book into the tray as the minimise button does.
void TFormMain::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        controls_->WindowStateChanged();
}

void TFormMain::closeEvent(QCloseEvent* event) {
    const Bounds current{x(), y(), width(), height()};
    const QRect normal = normalGeometry();
    const Bounds NormalBounds{normal.x(), normal.y(), normal.width(), normal.height()};
    settings_.window = current;
    settings_.MaxShow = isMaximized();
    SaveSettings(reg_, settings_, session_.Closing(current, isMaximized(), NormalBounds));
    InSetBounds = true;
    hide();
    if (!settings_.AppDir.empty())
        QDir::setCurrent(QString::fromStdString(settings_.AppDir));
    if (!settings_.ArchiveTempDir.empty())
        DeleteTree(settings_.ArchiveTempDir);
    controls_->Closing();
    event->accept();
}

} // namespace pageloom

/*
 * Builds the floating music panel and keeps it in step with a BackgroundMusic object it owns. The
 * buttons, the track combo box and the position slider each call one BackgroundMusic step and then
 * ShowMusic, which redraws every control from the music's View snapshot. The music's onChanged
 * callback triggers the same redraw for changes that happen without a control being used.
 * FormCreate must run before anything plays, because it loads the list and the repeat state from
 * the registry, and every close saves them back. The panel filters its own mouse events so that
 * pressing on it drags the frameless window.
 */
#include "reader/music/TFormMP3Play.h"

#include "reader/music/MusicGlyphs.h"
#include "widgets/FileFilters.h"
#include "widgets/Placement.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFrame>
#include <QMouseEvent>
#include <QShortcut>
#include <QSlider>
#include <QToolButton>

#include <algorithm>

namespace pageloom {
namespace {

// Alternating label and pattern fields separated by '|', which NameFilters turns into the file
// dialog's filters.
constexpr char MusicFilter[] = "音乐文件(*.mp1,*.mp2,*.mp3)|*.mp1;*.mp2;*.mp3|音频流文件(*.mpa)|"
                               "*.mpa|所有文件(*.*)|*.*";
const QColor PanelColour(177, 183, 233);
constexpr int ButtonSize = 22;
constexpr int GlyphSize = 16;

} // namespace

// AddButton parents each button to Panel, so the initialiser list relies on Panel being declared,
// and therefore built, before the buttons. The bottom row sits at y 46, and the smaller hide
// button sits at the top right.
TFormMP3Play::TFormMP3Play(QWidget* parent, Registry& reg, CreateMp3Player createPlayer)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint), Panel(new QFrame(this)),
      cbCurrentFilename(new QComboBox(Panel)), TrackBar(new QSlider(Qt::Horizontal, Panel)),
      BtnPlay(AddButton(MusicGlyph::Play, "播放", 4, 46, ButtonSize)),
      BtnStop(AddButton(MusicGlyph::Stop, "停止播放", 28, 46, ButtonSize)),
      BtnEject(AddButton(MusicGlyph::Open, "打开文件", 52, 46, ButtonSize)),
      BtnFirst(AddButton(MusicGlyph::Previous, "播放前一首", 84, 46, ButtonSize)),
      BtnNext(AddButton(MusicGlyph::Next, "播放后一首", 108, 46, ButtonSize)),
      BtnRepeat(AddButton(MusicGlyph::Repeat, "重复播放", 144, 46, ButtonSize)),
      BtnHide(AddButton(MusicGlyph::Hide, "隐藏MP3播放器", 156, 6, 14)), reg_(reg),
      music_(std::move(createPlayer)), drag_(this) {
    setWindowTitle("MP3播放器");
    setFixedSize(174, 71);
    // The sunken panel covers the whole fixed 174×71 window and carries the colour, since the
    // window itself has no frame.
    Panel->setGeometry(rect());
    Panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel->setAutoFillBackground(true);
    QPalette colours = Panel->palette();
    colours.setColor(QPalette::Window, PanelColour);
    colours.setColor(QPalette::Button, PanelColour);
    colours.setColor(QPalette::Base, PanelColour);
    Panel->setPalette(colours);
    // Lets presses on bare areas of the panel drag the window; eventFilter routes them to drag_.
    Panel->installEventFilter(this);

    cbCurrentFilename->setGeometry(4, 4, 148, 20);
    cbCurrentFilename->setFocusPolicy(Qt::StrongFocus);
    TrackBar->setGeometry(4, 26, 166, 18);
    // A provisional range that ShowMusic replaces with the View's barMax.
    TrackBar->setRange(0, 100);
    TrackBar->setTickPosition(QSlider::NoTicks);

    BtnRepeat->setCheckable(true);
    BtnHide->setAutoRaise(true);

    // Each of these buttons takes the music one step, then the window shows where it stands.
    const auto steps = [this](QToolButton* button, void (BackgroundMusic::*step)()) {
        connect(button, &QToolButton::clicked, this, [this, step] {
            (music_.*step)();
            ShowMusic();
        });
    };
    steps(BtnPlay, &BackgroundMusic::PlayPause);
    steps(BtnStop, &BackgroundMusic::StopPlaying);
    steps(BtnFirst, &BackgroundMusic::Previous);
    steps(BtnNext, &BackgroundMusic::Next);
    connect(BtnEject, &QToolButton::clicked, this, [this] { BtnEjectClick(); });
    // The toggle passes its new state straight through; FormCreate's setChecked also lands here
    // when it changes the state.
    connect(BtnRepeat, &QToolButton::toggled, this, [this](bool on) { music_.SetRepeat(on); });
    connect(BtnHide, &QToolButton::clicked, this, [this] { close(); });
    connect(cbCurrentFilename, &QComboBox::activated, this, [this](int index) {
        music_.ChooseTrack(index);
        ShowMusic();
    });
    connect(TrackBar, &QSlider::valueChanged, this, [this](int frame) {
        // Only moves made by the user seek. ShowMusic clears seekByUser_ while it sets the value,
        // so the bar following playback never feeds back into MoveTo, and no seek is attempted
        // without a player.
        if (seekByUser_ && music_.State() != PlayState::Unavailable)
            music_.MoveTo(frame);
    });
    // Esc closes the window whichever of its controls has the focus.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, [this] { close(); });

    // Lets the music ask for a redraw when it changes without a button press.
    music_.onChanged = [this] { ShowMusic(); };
    CentreOnScreen(this);
}

TFormMP3Play::~TFormMP3Play() {
    // Cleared first so the music, destroyed after this body, cannot call ShowMusic on a window
    // whose widgets are being torn down.
    music_.onChanged = nullptr;
}

QToolButton* TFormMP3Play::AddButton(MusicGlyph glyph, const QString& hint, int x, int y,
                                     int size) {
    auto* button = new QToolButton(Panel);
    button->setGeometry(x, y, size, size);
    button->setToolTip(hint);
    button->setFocusPolicy(Qt::NoFocus);
    // The picture leaves the button's frame a few pixels all round.
    const int picture = std::min(GlyphSize, size - 2);
    button->setIconSize(QSize(picture, picture));
    // The icon is drawn at exactly the icon size, so it is not rescaled.
    button->setIcon(MusicIcon(glyph, picture));
    return button;
}

void TFormMP3Play::FormCreate() {
    // Order matters: the repeat button can reflect the saved state only after Start has loaded it,
    // and ShowMusic fills the list from what Start read.
    music_.Start(reg_);
    BtnRepeat->setChecked(music_.Repeat());
    ShowMusic();
}

void TFormMP3Play::BtnEjectClick() {
    QFileDialog dialog(this, "打开音乐文件");
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setNameFilters(NameFilters(MusicFilter));
    // With an empty list the dialog keeps its default folder; otherwise it opens in the music's
    // FirstFolder.
    if (!music_.Files().empty())
        dialog.setDirectory(QString::fromStdString(music_.FirstFolder()));
    // Cancelling leaves the list and playback untouched.
    if (dialog.exec() != QDialog::Accepted)
        return;
    std::vector<std::string> paths;
    for (const QString& file : dialog.selectedFiles())
        paths.push_back(file.toStdString());
    music_.OpenFiles(std::move(paths));
    ShowMusic();
}

void TFormMP3Play::ShowMusic() {
    const MusicView& view = music_.View();
    QStringList entries;
    for (const std::string& entry : view.entries)
        entries.push_back(QString::fromStdString(entry));
    QStringList shown;
    for (int i = 0; i < cbCurrentFilename->count(); ++i)
        shown.push_back(cbCurrentFilename->itemText(i));
    // The combo box is rebuilt only when its entries differ, so a redraw that changes only the
    // position or the selection does not clear and refill the list.
    if (shown != entries) {
        cbCurrentFilename->clear();
        cbCurrentFilename->addItems(entries);
    }
    cbCurrentFilename->setCurrentIndex(view.selected);

    // The play button shows the pause glyph exactly when the View's hint equals PauseHint, and its
    // tooltip follows the same hint.
    const bool playing = view.playHint == std::string(PauseHint);
    BtnPlay->setToolTip(QString::fromUtf8(view.playHint));
    BtnPlay->setIcon(MusicIcon(playing ? MusicGlyph::Pause : MusicGlyph::Play, GlyphSize));
    for (QWidget* control : {static_cast<QWidget*>(BtnPlay), static_cast<QWidget*>(BtnStop),
                             static_cast<QWidget*>(BtnFirst), static_cast<QWidget*>(BtnNext),
                             static_cast<QWidget*>(TrackBar)})
        control->setEnabled(view.controlsEnabled);
    // Disabling the panel also disables every child, including the combo box and the hide button,
    // whatever controlsEnabled says.
    Panel->setEnabled(view.panelEnabled);

    // Both setRange and setValue can emit valueChanged, so seekByUser_ stays false across both
    // calls.
    seekByUser_ = false;
    TrackBar->setRange(0, view.barMax);
    TrackBar->setValue(view.barPosition);
    seekByUser_ = true;
}

void TFormMP3Play::closeEvent(QCloseEvent* event) {
    // Runs on every close, whether from Esc, the hide button or the book hiding. Accepting only
    // hides the widget, so the object and its music live on.
    music_.Save(reg_);
    event->accept();
}

bool TFormMP3Play::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Panel) {
        const QEvent::Type type = event->type();
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseMove ||
            type == QEvent::MouseButtonRelease) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // Only the left button starts or continues a drag, and a release of any button ends
            // it.
            if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton)
                drag_.Begin(mouse);
            else if (type == QEvent::MouseMove && (mouse->buttons() & Qt::LeftButton))
                drag_.Follow(mouse);
            else if (type == QEvent::MouseButtonRelease)
                drag_.End();
        }
    }
    // The event always passes on, so the panel keeps its normal mouse handling alongside the drag.
    return QWidget::eventFilter(watched, event);
}

} // namespace pageloom

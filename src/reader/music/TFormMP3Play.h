// The music window "MP3播放器": a small borderless panel floating over the desktop with the
// track list, the position bar and the player's buttons, driving the background music. It
// lives as long as the book; closing it (Esc, the hide button) only hides it and writes the
// list back to the settings. Pressing on the panel drags it.
#pragma once

#include "core/ports/Mp3Player.h"
#include "core/settings/Registry.h"
#include "reader/engine/music/BackgroundMusic.h"
#include "reader/music/MusicGlyphs.h"
#include "widgets/WindowDrag.h"

#include <QWidget>

class QComboBox;
class QFrame;
class QSlider;
class QToolButton;

namespace pageloom {

class TFormMP3Play : public QWidget {
    Q_OBJECT

public:
    // `reg` must outlive the window; `createPlayer` makes a player for every track (nothing
    // when the machine has no sound output). Nothing plays and nothing is read until
    // FormCreate.
    TFormMP3Play(QWidget* parent, Registry& reg, CreateMp3Player createPlayer);
    ~TFormMP3Play() override;

    QFrame* Panel;
    QComboBox* cbCurrentFilename; // the track list
    QSlider* TrackBar;            // the position bar, in frames
    QToolButton* BtnPlay;         // "播放" / "暂停播放"
    QToolButton* BtnStop;         // "停止播放"
    QToolButton* BtnEject;        // "打开文件"
    QToolButton* BtnFirst;        // "播放前一首"
    QToolButton* BtnNext;         // "播放后一首"
    QToolButton* BtnRepeat;       // "重复播放", a toggle
    QToolButton* BtnHide;         // "隐藏MP3播放器"

    // Loads the list and the repeat switch and prepares the first track without playing it.
    void FormCreate();
    // "打开文件": the chosen files replace the list and the first of them plays.
    void BtnEjectClick();

    // The music being played; the window shows it after every change.
    const BackgroundMusic& Music() const { return music_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QToolButton* AddButton(MusicGlyph glyph, const QString& hint, int x, int y, int size);
    void ShowMusic();

    Registry& reg_;
    BackgroundMusic music_;
    WindowDrag drag_;
    // False while the bar follows the playing frame, so that its moves are not taken as seeks.
    bool seekByUser_ = true;
};

} // namespace pageloom

// The Qt side of a form: a top-level widget whose client area is an inner
// widget inset by the border width. Private to platform/vcl.
#pragma once

#include <QWidget>

#include "forms.h"
#include "peer.h"

namespace vcl {

struct FormPeer;

// The form's top-level window: sends the window system's close request
// through TForm::Close and reports size changes and painting.
class FormWidget : public QWidget {
public:
    explicit FormWidget(FormPeer* peer) : peer_(peer) {}
    void Detach() { peer_ = nullptr; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    FormPeer* peer_;
};

// Deletes a freed form once control is back in the event loop (deleteLater).
class FormReleaser : public QObject {
public:
    explicit FormReleaser(TForm* form) : form_(form) {}
    ~FormReleaser() override;
    void Cancel() { form_ = nullptr; }
    bool Releasing() const { return releasing_; }

private:
    TForm* form_;
    bool releasing_ = false;
};

struct FormPeer : ControlPeer {
    FormPeer(const char* formName, TForm& formObject);
    ~FormPeer() override;

    // The position is the one the program gave, while the window stays
    // where it was put; once the user moves it, the window's own.
    PeerBounds Bounds() const override;
    void SetBounds(const PeerBounds& bounds) override;
    void SetVisible(bool visible) override;

    FormWidget* Window() const { return static_cast<FormWidget*>(widget.data()); }
    bool FixedSize() const { return borderStyle != TBorderStyle::bsSizeable; }
    // Sizes the window so that its client area is `clientSize`.
    void SetClientSize(QSize clientSize);
    // Places the client area inside the border, lays out aligned controls
    // and runs OnResize when the client size changed.
    void SyncClient();
    void ApplyWindowFlags();
    // Centres the window on the screen the main form stands on (the primary
    // screen while it stands on none), inside the area windows may take; a
    // sizeable window larger than that area is made to fit it first.
    void CenterOnDesktop();
    // A window system that puts its frame round a window only after it is
    // shown (X11): once the frame is known, a window that still stands
    // where the program put it is placed again, frame and all.
    void FrameMayHaveChanged();
    // Whether the window stands at the place last handed to the window
    // system (not moved by the user since).
    bool StandsWhereHanded() const;
    // Hands the window system a place for the position the program gave
    // where the whole window can be seen: the given place when the window
    // fits on a screen there, else the nearest place on the screen that
    // holds most of it (the primary screen when none does).
    void PlaceWindow();
    void ScheduleRelease();

    TForm& owner;
    TBorderStyle borderStyle = TBorderStyle::bsSizeable;
    unsigned borderIcons = biSystemMenu | biMinimize | biMaximize;
    int borderWidth = 0;
    TPosition position = TPosition::poDesigned;
    bool keyPreview = false;
    bool dismantling = false;  // the form object is being destroyed
    bool closing = false;      // inside Close()
    bool placed = false;       // centred at least once
    bool painting = false;     // inside the window's paint, OnPaint included
    bool paintedSinceShown = false;
    // The position the program gave (kept as given, however far off every
    // screen) and the place the window system was handed for it.
    bool positionKept = false;
    int keptLeft = 0;
    int keptTop = 0;
    QPoint handedPosition;
    // The frame (outer size less the window's own) the last placement
    // counted.
    QSize placedFrame;
    // The control that last had the focus in this form; a focus change that
    // comes from switching windows runs no OnEnter/OnExit.
    QPointer<QWidget> activeWidget;
    // The buttons that answer Enter and Escape (none when null).
    TButton* defaultButton = nullptr;
    TButton* cancelButton = nullptr;
    QSize lastClientSize;
    QPointer<FormReleaser> releaser;
};

inline FormPeer& FormPeerOf(const TForm& form) { return static_cast<FormPeer&>(form.Peer()); }

}  // namespace vcl

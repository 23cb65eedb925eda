#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFont>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QScreen>
#include <QThread>

#include <algorithm>
#include <cstdlib>

#include "accessibility.h"
#include "application.h"
#include "form_peer.h"
#include "qt_application.h"
#include "picture_format.h"

namespace vcl {

namespace {

// The longest wait in TForm::Update for a window system that shows no
// window (milliseconds).
constexpr qint64 kLongestPaintWait = 1000;

}  // namespace

namespace {

// Windows face names and the Debian fonts that stand for them
// (fonts-ipafont-gothic, fonts-ipafont-mincho).
struct FontFamily {
    QString name;
    bool japanese = false;
};
FontFamily FamilyFor(const String& faceName) {
    const QString face = ToQString(faceName);
    if (face == u"ＭＳ Ｐゴシック") return {QStringLiteral("IPAPGothic"), true};
    if (face == u"ＭＳ ゴシック") return {QStringLiteral("IPAGothic"), true};
    if (face == u"ＭＳ Ｐ明朝") return {QStringLiteral("IPAPMincho"), true};
    if (face == u"ＭＳ 明朝") return {QStringLiteral("IPAMincho"), true};
    return {face, false};
}

// Brings a window to the front; the offscreen platform has no stacking and
// says so for every call.
void BringToFront(QWidget* window) {
    static const bool offscreen = QGuiApplication::platformName() == u"offscreen";
    if (!offscreen) window->raise();
}

}  // namespace

bool ReportsWindowPositions(const QString& platformName) {
    return !platformName.startsWith(u"wayland");
}

namespace {

constexpr int kDefaultClientWidth = 320;
constexpr int kDefaultClientHeight = 240;

}  // namespace

void FormWidget::closeEvent(QCloseEvent* event) {
    // The close box and the system menu go the way of TForm::Close, which
    // hides or frees the form itself.
    event->ignore();
    if (peer_ && peer_->Alive()) peer_->owner.Close();
}

void FormWidget::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (peer_) peer_->FrameMayHaveChanged();
}

void FormWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (!peer_) return;
    peer_->SyncClient();
    peer_->FrameMayHaveChanged();
}

void FormWidget::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    if (!peer_) return;
    peer_->paintedSinceShown = true;
    peer_->painting = true;
    Fire(*peer_, peer_->owner.OnPaint);
    if (peer_) peer_->painting = false;
}

FormReleaser::~FormReleaser() {
    releasing_ = true;
    delete form_;
}

FormPeer::FormPeer(const char* formName, TForm& formObject)
    : ControlPeer(new FormWidget(this), formName, nullptr), owner(formObject) {
    this->form = this;
    auto* client = new QWidget(widget);
    client->setObjectName(QString::fromLatin1(name.c_str()) + QStringLiteral("Client"));
    client->setMouseTracking(true);
    container = client;
    MarkAccessibleContainer(widget, true);
    MarkAccessibleContainer(client, false);
    color = clBtnFace;
    colorGiven = true;
    ApplyPalette();
    ApplyWindowFlags();
    SetClientSize(QSize(kDefaultClientWidth, kDefaultClientHeight));
    lastClientSize = client->size();
}

FormPeer::~FormPeer() {
    if (FormWidget* window = Window()) window->Detach();
    if (releaser && !releaser->Releasing()) {
        releaser->Cancel();
        delete releaser.data();
    }
}

PeerBounds FormPeer::Bounds() const {
    if (!widget) return {};
    const QSize size = widget->frameGeometry().size();
    // A window system that does not tell where windows stand (Wayland)
    // reports every window at 0,0: the position is then the one the
    // program gave, so that a saved position is kept as it was.
    static const bool positionsReported = ReportsWindowPositions(QGuiApplication::platformName());
    if (positionKept && (StandsWhereHanded() || !positionsReported))
        return {keptLeft, keptTop, size.width(), size.height()};
    return {widget->x(), widget->y(), size.width(), size.height()};
}

void FormPeer::SetBounds(const PeerBounds& bounds) {
    if (!widget) return;
    keptLeft = bounds.left;
    keptTop = bounds.top;
    positionKept = true;
    const QSize frame = widget->frameGeometry().size() - widget->size();
    SetClientSize(QSize(QtLength(bounds.width) - frame.width() - 2 * borderWidth,
                        QtLength(bounds.height) - frame.height() - 2 * borderWidth));
    PlaceWindow();
}

void FormPeer::SetVisible(bool show) {
    visible = show;
    if (!widget) return;
    if (!show) {
        widget->hide();
        return;
    }
    // Centred again at each showing, unless the user has moved it since.
    const bool centred = position == TPosition::poDesktopCenter && (!placed || StandsWhereHanded());
    if (centred) CenterOnDesktop();
    if (!widget->isVisible()) paintedSinceShown = false;
    // The screens may have changed since the position was given.
    PlaceWindow();
    widget->show();
    // Shown, the window may have its frame, which must fit too.
    if (centred) CenterOnDesktop();
    PlaceWindow();
    BringToFront(widget);
    widget->activateWindow();
}

void FormPeer::SetClientSize(QSize clientSize) {
    if (!widget) return;
    const QSize outer(std::max(0, clientSize.width()) + 2 * borderWidth,
                      std::max(0, clientSize.height()) + 2 * borderWidth);
    if (FixedSize()) {
        widget->setFixedSize(outer);
    } else {
        widget->setMinimumSize(0, 0);
        widget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        widget->resize(outer);
    }
    // A hidden window gets no resize event: place the client area now.
    SyncClient();
    // A larger window may no longer fit where it stood.
    PlaceWindow();
}

void FormPeer::SyncClient() {
    if (!widget || !container) return;
    const QRect client(borderWidth, borderWidth, std::max(0, widget->width() - 2 * borderWidth),
                       std::max(0, widget->height() - 2 * borderWidth));
    if (container->geometry() != client) container->setGeometry(client);
    RealignChildren(container);
    if (client.size() != lastClientSize) {
        lastClientSize = client.size();
        Fire(*this, owner.OnResize);
    }
}

void FormPeer::ApplyWindowFlags() {
    if (!widget) return;
    Qt::WindowFlags flags = Qt::Window;
    if (borderStyle == TBorderStyle::bsNone) {
        flags |= Qt::FramelessWindowHint;
    } else {
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if ((borderIcons & biSystemMenu) != 0) {
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
            if (borderStyle != TBorderStyle::bsDialog) {
                if ((borderIcons & biMinimize) != 0) flags |= Qt::WindowMinimizeButtonHint;
                if ((borderIcons & biMaximize) != 0) flags |= Qt::WindowMaximizeButtonHint;
            }
        }
    }
    if (widget->windowFlags() == flags) return;
    const bool wasVisible = widget->isVisible();
    widget->setWindowFlags(flags);  // hides the window
    if (wasVisible) widget->show();
}

namespace {

// The screen a window that centres itself opens on: the one the main form
// stands on, else the primary screen.
QScreen* ScreenForCentring(const QWidget* window) {
    TForm* main = Application ? Application->MainForm() : nullptr;
    const QWidget* mainWindow = main ? main->Peer().widget.data() : nullptr;
    if (mainWindow && mainWindow != window && mainWindow->isVisible()) {
        if (QScreen* screen = QGuiApplication::screenAt(mainWindow->frameGeometry().center()))
            return screen;
        return mainWindow->screen();
    }
    return QGuiApplication::primaryScreen();
}

}  // namespace

void FormPeer::CenterOnDesktop() {
    if (!widget) return;
    QScreen* screen = ScreenForCentring(widget);
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    QSize frame = widget->frameGeometry().size() - widget->size();
    if (!FixedSize()) {
        // A sizeable window that does not fit is made as large as the area.
        const QSize outer = widget->size().boundedTo(area.size() - frame);
        if (outer != widget->size())
            SetClientSize(QSize(outer.width() - 2 * borderWidth, outer.height() - 2 * borderWidth));
        frame = widget->frameGeometry().size() - widget->size();
    }
    const QSize size = widget->frameGeometry().size();
    // A window larger than the area shows its top left corner.
    const QPoint place(area.x() + std::max(0, (area.width() - size.width()) / 2),
                       area.y() + std::max(0, (area.height() - size.height()) / 2));
    placed = true;
    positionKept = false;
    handedPosition = place;
    placedFrame = frame;
    if (widget->pos() != place) widget->move(place);
}

bool FormPeer::StandsWhereHanded() const {
    // At a scale other than 1 the window system's pixels give the place
    // back rounded: a pixel off is still the place handed.
    const QPoint off = widget->pos() - handedPosition;
    return std::abs(off.x()) <= 1 && std::abs(off.y()) <= 1;
}

void FormPeer::FrameMayHaveChanged() {
    if (!widget || !widget->isVisible() || (!placed && !positionKept)) return;
    const QSize frame = widget->frameGeometry().size() - widget->size();
    if (frame == placedFrame) return;
    // Moved by the user (or a window system that tells no positions): left
    // where it stands.
    if (!StandsWhereHanded()) return;
    if (positionKept) {
        PlaceWindow();
    } else if (position == TPosition::poDesktopCenter) {
        CenterOnDesktop();
    }
    placedFrame = frame;
}

void FormPeer::PlaceWindow() {
    if (!widget || !positionKept) return;
    const QSize size = widget->frameGeometry().size();
    // In 64 bits: the position may be anywhere in the int range.
    const qint64 left = keptLeft;
    const qint64 top = keptTop;
    const qint64 right = left + size.width();
    const qint64 bottom = top + size.height();
    const QList<QScreen*> screens = QGuiApplication::screens();
    QScreen* best = QGuiApplication::primaryScreen();
    qint64 bestArea = 0;
    for (QScreen* screen : screens) {
        const QRect area = screen->availableGeometry();
        const qint64 areaRight = qint64(area.x()) + area.width();
        const qint64 areaBottom = qint64(area.y()) + area.height();
        if (left >= area.x() && top >= area.y() && right <= areaRight && bottom <= areaBottom) {
            best = screen;
            break;
        }
        const qint64 overlap =
            std::max<qint64>(0, std::min(right, areaRight) - std::max<qint64>(left, area.x())) *
            std::max<qint64>(0, std::min(bottom, areaBottom) - std::max<qint64>(top, area.y()));
        if (overlap > bestArea) {
            bestArea = overlap;
            best = screen;
        }
    }
    QPoint place(QtCoordinate(keptLeft), QtCoordinate(keptTop));
    if (best) {
        const QRect area = best->availableGeometry();
        // The nearest place inside the screen; a window larger than the
        // screen shows its top left corner.
        const qint64 x = std::max<qint64>(
            area.x(), std::min<qint64>(left, qint64(area.x()) + area.width() - size.width()));
        const qint64 y = std::max<qint64>(
            area.y(), std::min<qint64>(top, qint64(area.y()) + area.height() - size.height()));
        place = QPoint(static_cast<int>(x), static_cast<int>(y));
    }
    handedPosition = place;
    placedFrame = widget->frameGeometry().size() - widget->size();
    if (widget->pos() != place) widget->move(place);
}

void FormPeer::ScheduleRelease() {
    if (releaser || !widget) return;
    releaser = new FormReleaser(&owner);
    releaser->deleteLater();
}

// --- TForm ----------------------------------------------------------------

TForm::TForm(const char* name) : TWinControl(std::make_unique<FormPeer>(name, *this)) {}
TForm::TForm(const char* name, const String& faceName, int pixelHeight) : TForm(name) {
    SetFont(faceName, pixelHeight);
}

TForm::~TForm() {
    FormPeer& peer = FormPeerOf(*this);
    peer.dismantling = true;
    if (Application) Application->Forget(this);
}

String TForm::Caption() const {
    return Peer().kept.For(Peer().widget ? Peer().widget->windowTitle() : QString());
}
void TForm::SetCaption(const String& caption) {
    Peer().kept.SetShown(caption);
    if (Peer().widget) Peer().widget->setWindowTitle(Peer().kept.shown);
}

void TForm::SetClientWidth(int width) {
    FormPeerOf(*this).SetClientSize(QSize(width, ClientHeight()));
}
void TForm::SetClientHeight(int height) {
    FormPeerOf(*this).SetClientSize(QSize(ClientWidth(), height));
}

void TForm::SetBorderStyle(TBorderStyle style) {
    FormPeer& peer = FormPeerOf(*this);
    const QSize client(ClientWidth(), ClientHeight());
    peer.borderStyle = style;
    peer.ApplyWindowFlags();
    peer.SetClientSize(client);
}

void TForm::SetBorderIcons(unsigned icons) {
    FormPeer& peer = FormPeerOf(*this);
    peer.borderIcons = icons;
    peer.ApplyWindowFlags();
}

void TForm::SetBorderWidth(int width) {
    FormPeer& peer = FormPeerOf(*this);
    const QSize client(ClientWidth(), ClientHeight());
    peer.borderWidth = std::max(0, width);
    peer.SetClientSize(client);
}

void TForm::SetPosition(TPosition position) {
    FormPeer& peer = FormPeerOf(*this);
    peer.position = position;
    peer.placed = false;
    if (position == TPosition::poDesktopCenter && Showing()) peer.CenterOnDesktop();
}

void TForm::SetFont(const String& faceName, int pixelHeight) {
    if (!Peer().widget) return;
    const FontFamily family = FamilyFor(faceName);
    QFont font(family.name);
    font.setPixelSize(std::max(1, pixelHeight));
    // Japanese faces are drawn unhinted, as fontconfig's own rules for CJK
    // fonts have it: the hinter bends their strokes, and readying it for a
    // face of some 20,000 glyphs reads glyphs all over the font file.
    if (family.japanese) font.setHintingPreference(QFont::PreferNoHinting);
    Peer().widget->setFont(font);
}

void TForm::SetIcon(const unsigned char* data, std::size_t size) {
    if (!Peer().widget || !data || size == 0) return;
    // A picture laid out as the screen takes it is copied or converted into
    // pixels of the icon's own; any other is decoded.
    const QImage inPlace = PictureInPlace(data, size);
    QImage picture = inPlace.isNull() ? DecodePicture(data, size)
                     : inPlace.format() == QImage::Format_RGB32
                         ? inPlace.copy()
                         : inPlace.convertToFormat(QImage::Format_RGB32);
    if (!picture.isNull())
        Peer().widget->setWindowIcon(QIcon(QPixmap::fromImage(std::move(picture))));
}

void TForm::SetKeyPreview(bool keyPreview) { FormPeerOf(*this).keyPreview = keyPreview; }
bool TForm::KeyPreview() const { return FormPeerOf(*this).keyPreview; }

void TForm::Show() { Peer().SetVisible(true); }

void TForm::Update() {
    FormPeer& peer = FormPeerOf(*this);
    QWidget* const window = peer.widget;
    if (window == nullptr || !window->isVisible()) return;
    // The window system shows a new window and asks for its paint in its own
    // time; the messages are run until that paint is done, so the window
    // never stands black or empty while its program is busy.
    QElapsedTimer waited;
    waited.start();
    while (!peer.paintedSinceShown && waited.elapsed() < kLongestPaintWait) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (!peer.paintedSinceShown) QThread::msleep(1);
    }
    // Hands the painted picture on to the window system.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}
void TForm::Hide() { Peer().SetVisible(false); }
bool TForm::Showing() const { return Peer().widget && Peer().widget->isVisible(); }

void TForm::Close() {
    FormPeer& peer = FormPeerOf(*this);
    if (peer.closing || peer.dismantling) return;
    peer.closing = true;
    bool canClose = true;
    Fire(peer, OnCloseQuery, canClose);
    if (!canClose) {
        peer.closing = false;
        return;
    }
    const bool mainForm = Application && Application->MainForm() == this;
    TCloseAction action = mainForm ? TCloseAction::caFree : TCloseAction::caHide;
    Fire(peer, OnClose, action);
    peer.closing = false;
    if (action == TCloseAction::caNone) return;
    if (mainForm) {
        // Closing the main form ends the program; the application frees it.
        Hide();
        Application->Terminate();
        return;
    }
    switch (action) {
    case TCloseAction::caHide: Hide(); break;
    case TCloseAction::caMinimize: SetWindowState(TWindowState::wsMinimized); break;
    case TCloseAction::caFree:
        Hide();
        peer.ScheduleRelease();
        break;
    case TCloseAction::caNone: break;
    }
}

TWindowState TForm::WindowState() const {
    return Peer().widget && (Peer().widget->windowState() & Qt::WindowMinimized) != 0
               ? TWindowState::wsMinimized
               : TWindowState::wsNormal;
}

void TForm::SetWindowState(TWindowState state) {
    QWidget* window = Peer().widget;
    if (!window) return;
    if (state == TWindowState::wsMinimized)
        window->setWindowState(window->windowState() | Qt::WindowMinimized);
    else
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
}

void TForm::Activate() {
    QWidget* window = Peer().widget;
    if (!window) return;
    BringToFront(window);
    window->activateWindow();
}

}  // namespace vcl

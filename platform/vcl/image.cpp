#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPointer>

#include <functional>
#include <string_view>

#include "form_peer.h"
#include "picture_format.h"

namespace vcl {

namespace {

QLabel* LabelOf(const TControl& control) { return static_cast<QLabel*>(control.Peer().widget.data()); }

unsigned ReadLittle16(const unsigned char* p) { return p[0] | (p[1] << 8); }

// The colour depth the picture file states: a BMP's bit count, or a PNG's
// bit depth times its channels; 0 when the header does not say.
int StatedBitsPerPixel(const unsigned char* data, std::size_t size) {
    if (size >= 30 && data[0] == 'B' && data[1] == 'M') return static_cast<int>(ReadLittle16(data + 28));
    static const unsigned char pngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (size >= 26 && std::equal(pngSignature, pngSignature + 8, data)) {
        const int depth = data[24];
        switch (data[25]) {
        case 0: return depth;      // grey
        case 2: return depth * 3;  // RGB
        case 3: return depth;      // palette
        case 4: return depth * 2;  // grey and alpha
        case 6: return depth * 4;  // RGBA
        default: return 0;
        }
    }
    return 0;
}

// The picture an image showed last, kept with the application: the splash
// window and the settings window show the same picture, which is then
// decoded once. The bytes are known by their place, length and hash, so a
// buffer that holds a new picture at the same place is decoded anew.
class LastPicture : public QObject {
public:
    using QObject::QObject;
    const unsigned char* data = nullptr;
    std::size_t size = 0;
    std::size_t hash = 0;
    QPixmap pixmap;
    int bits = 0;
};

std::size_t HashOf(const unsigned char* data, std::size_t size) {
    return std::hash<std::string_view>()(std::string_view(reinterpret_cast<const char*>(data), size));
}

LastPicture& LastPictureOfApplication() {
    static QPointer<LastPicture> last;
    if (!last) last = new LastPicture(QCoreApplication::instance());
    return *last;
}

}  // namespace

TImage::TImage(TWinControl& parent, const char* name)
    : TControl(std::make_unique<ControlPeer>(new QLabel(parent.Peer().container), name, &parent.Peer())) {
    Peer().clickFromMouse = true;
    auto* label = LabelOf(*this);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setFocusPolicy(Qt::NoFocus);
}

bool TImage::LoadPicture(const unsigned char* data, std::size_t size) {
    if (!data || size == 0) return false;
    LastPicture& last = LastPictureOfApplication();
    const std::size_t hash = HashOf(data, size);
    if (last.pixmap.isNull() || last.data != data || last.size != size || last.hash != hash) {
        QImage image = DecodePicture(data, size);
        if (image.isNull()) return false;
        const int stated = StatedBitsPerPixel(data, size);
        last.bits = stated > 0 ? stated : image.depth();
        // Moved, so the pixmap takes over the image's pixels instead of
        // copying them.
        last.pixmap = QPixmap::fromImage(std::move(image));
        last.data = data;
        last.size = size;
        last.hash = hash;
    }
    pictureWidth_ = last.pixmap.width();
    pictureHeight_ = last.pixmap.height();
    pictureBits_ = last.bits;
    LabelOf(*this)->setPixmap(last.pixmap);
    return true;
}
int TImage::PictureWidth() const { return pictureWidth_; }
int TImage::PictureHeight() const { return pictureHeight_; }
int TImage::PictureBitsPerPixel() const { return pictureBits_; }
// Asks for a repaint from the event loop. Inside the form's own paint the
// picture is painted with the form anyway; asking there would paint the form
// again, and so on as long as messages run.
void TImage::Repaint() {
    const FormPeer* const form = Peer().form;
    if (form != nullptr && form->painting) return;
    LabelOf(*this)->update();
}

}  // namespace vcl

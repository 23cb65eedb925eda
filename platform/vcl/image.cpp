#include <QImage>
#include <QLabel>
#include <QPixmap>

#include <utility>

#include "form_peer.h"
#include "picture_format.h"

namespace vcl {

namespace {

QLabel* LabelOf(const TControl& control) {
    return static_cast<QLabel*>(control.Peer().widget.data());
}

unsigned ReadLittle16(const unsigned char* p) { return p[0] | (p[1] << 8); }

// The colour depth the picture file states: a BMP's bit count, or a PNG's
// bit depth times its channels; 0 when the header does not say.
int StatedBitsPerPixel(const unsigned char* data, std::size_t size) {
    if (size >= 30 && data[0] == 'B' && data[1] == 'M')
        return static_cast<int>(ReadLittle16(data + 28));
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

}  // namespace

TImage::TImage(TWinControl& parent, const char* name)
    : TControl(std::make_unique<ControlPeer>(new QLabel(parent.Peer().container), name,
                                             &parent.Peer())) {
    Peer().clickFromMouse = true;
    auto* label = LabelOf(*this);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setFocusPolicy(Qt::NoFocus);
    Peer().extraEvent = [this](QEvent* event) {
        if (IsShowing(event)) ShowBuiltInPicture();
    };
}

bool TImage::LoadPicture(const unsigned char* data, std::size_t size) {
    if (!data || size == 0) return false;
    QImage image = DecodePicture(data, size);
    if (image.isNull()) return false;
    builtInData_ = nullptr;
    pictureWidth_ = image.width();
    pictureHeight_ = image.height();
    const int stated = StatedBitsPerPixel(data, size);
    pictureBits_ = stated > 0 ? stated : image.depth();
    // Moved, so the pixmap takes over the decoded pixels instead of copying
    // them.
    LabelOf(*this)->setPixmap(QPixmap::fromImage(std::move(image)));
    return true;
}
bool TImage::LoadBuiltInPicture(const unsigned char* data, std::size_t size) {
    // The header of a picture to be painted where it lies says all; any other
    // is asked of Qt's reader.
    const std::optional<PixelsInPlace> inPlace = PixelsInPlaceOf(data, size);
    const int stated = inPlace            ? inPlace->bitsPerPixel
                       : data && size > 0 ? StatedBitsPerPixel(data, size)
                                          : 0;
    const QSize pictureSize =
        inPlace ? QSize(inPlace->width, inPlace->height) : StatedPictureSize(data, size);
    // A picture whose header says too little is decoded now.
    if (stated <= 0 || !pictureSize.isValid()) return LoadPicture(data, size);
    if (pictureSize.isEmpty()) return false;
    pictureWidth_ = pictureSize.width();
    pictureHeight_ = pictureSize.height();
    pictureBits_ = stated;
    builtInData_ = data;
    builtInSize_ = size;
    LabelOf(*this)->clear();
    if (LabelOf(*this)->isVisible()) ShowBuiltInPicture();
    return true;
}
void TImage::ShowBuiltInPicture() {
    if (builtInData_ == nullptr) return;
    const unsigned char* const data = std::exchange(builtInData_, nullptr);
    // A picture laid out as the screen can take it is painted straight from
    // the program's bytes, which live as long as the program: no pixels are
    // decoded or copied, and every window showing it shares them.
    QImage inPlace = PictureInPlace(data, builtInSize_);
    if (!inPlace.isNull()) {
        LabelOf(*this)->setPixmap(QPixmap::fromImage(std::move(inPlace), Qt::NoFormatConversion));
        return;
    }
    QImage image = DecodePicture(data, builtInSize_);
    if (!image.isNull()) LabelOf(*this)->setPixmap(QPixmap::fromImage(std::move(image)));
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

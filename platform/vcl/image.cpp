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

// A picture built into the program keeps its pixels back until the image is
// first shown: a window made at start and opened later holds none until then.
struct ImagePeer : ControlPeer {
    ImagePeer(TWinControl& parent, const char* controlName)
        : ControlPeer(new QLabel(parent.Peer().container), controlName, &parent.Peer()) {
        clickFromMouse = true;
    }

    // The built-in picture kept back (null for none): its bytes live as long
    // as the program does.
    const unsigned char* builtInData = nullptr;
    std::size_t builtInSize = 0;

protected:
    void HandOver() override {
        if (builtInData == nullptr) return;
        const unsigned char* const data = std::exchange(builtInData, nullptr);
        auto* label = static_cast<QLabel*>(widget.data());
        // A picture laid out as the screen can take it is painted straight
        // from the program's bytes: no pixels are decoded or copied, and
        // every window showing it shares them.
        QImage inPlace = PictureInPlace(data, builtInSize);
        if (!inPlace.isNull()) {
            label->setPixmap(QPixmap::fromImage(std::move(inPlace), Qt::NoFormatConversion));
            return;
        }
        QImage image = DecodePicture(data, builtInSize);
        if (!image.isNull()) label->setPixmap(QPixmap::fromImage(std::move(image)));
    }
};

ImagePeer& ImagePeerOf(const TControl& control) { return static_cast<ImagePeer&>(control.Peer()); }

unsigned ReadLittle16(const unsigned char* p) { return p[0] | (p[1] << 8); }

// The colour depth the picture file states: a BMP's bit count, or a PNG's
// bit depth times its channels; 0 when the header does not say.
int StatedBitsPerPixel(const unsigned char* data, std::size_t size) {
    if (size >= 30 && data[0] == 'B' && data[1] == 'M')
        return static_cast<int>(ReadLittle16(data + 28));
    static const unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (size >= 26 && std::equal(kPngSignature, kPngSignature + 8, data)) {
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
    : TControl(std::make_unique<ImagePeer>(parent, name)) {
    auto* label = LabelOf(*this);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setFocusPolicy(Qt::NoFocus);
}

bool TImage::LoadPicture(const unsigned char* data, std::size_t size) {
    if (!data || size == 0) return false;
    QImage image = DecodePicture(data, size);
    if (image.isNull()) return false;
    ImagePeerOf(*this).builtInData = nullptr;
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
    ImagePeer& peer = ImagePeerOf(*this);
    peer.builtInData = data;
    peer.builtInSize = size;
    peer.HoldBack();
    LabelOf(*this)->clear();
    if (LabelOf(*this)->isVisible()) peer.HandOverHeldBack();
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

/*
 * Paints a control's picture through a widget that keeps no state of its own: each paint finds the
 * control behind the widget and draws the picture held at that moment. The control owns the
 * picture and keeps the transparency flag beside it, so either can be set first. The setters store
 * the value, then ask for a repaint only where a widget already exists.
 */
#include "vcl/image.h"

#include <QCoreApplication>
#include <QPainter>
#include <QWidget>
#include <exception>

#include "pictures/bitmap.h"
#include "pictures/jpeg_image.h"
#include "vcl/detail/qt_bridge.h"
#include "vcl/fault_guard.h"
#include "vcl/layout.h"

namespace vcl {

namespace {

class ImageWidget : public QWidget {
  protected:
    void paintEvent(QPaintEvent*) override {
        const auto* owner = dynamic_cast<const TImage*>(ControlOf(this));
        TGraphic* picture = owner ? owner->Picture() : nullptr;
        if (!picture) return;
        QPainter painter(this);
        painter.setClipRect(rect());
        try {
            picture->Draw(painter, 0, 0);
        } catch (...) {
            // A modal report cannot run inside a paint: report it right after.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [fault = std::current_exception()] {
                    // The captured pointer keeps the exception alive after the catch block has
                    // ended.
                    RunGuarded([&fault] { std::rethrow_exception(fault); });
                },
                Qt::QueuedConnection);
        }
    }
};

QWidget* NewImageWidget() { return new ImageWidget; }

}  // namespace

// Its widget waits with the window's font work (see TControl).
TImage::TImage(TComponent* AOwner) : TControl(AOwner, &NewImageWidget) {}

TImage::~TImage() = default;

void TImage::SetPicture(std::unique_ptr<TGraphic> picture) {
    picture_ = std::move(picture);
    // A new picture takes on the control's flag, whatever its own was before.
    if (picture_) picture_->Transparent = transparent_;
    if (HandleAllocated()) Handle()->update();
}

void TImage::ApplyLayout(const TControlSpec& row) {
    TControl::ApplyLayout(row);
    SetTransparent(row.transparent);
    // A row without data returns before SetPicture, so a picture already held stays.
    if (!row.picture.data) return;
    std::unique_ptr<TGraphic> picture;
    switch (row.picture.format) {
        case TPictureFormat::Bitmap:
            picture = std::make_unique<TBitmap>();
            break;
        case TPictureFormat::Jpeg:
            // Only kept here; decoded when first drawn.
            picture = std::make_unique<TJPEGImage>();
            break;
        case TPictureFormat::None:
            return;
    }
    // Loaded before the handover, so a throw here leaves the old picture in place.
    picture->LoadFromMemory(row.picture.data());
    SetPicture(std::move(picture));
}

void TImage::SetTransparent(bool transparent) {
    transparent_ = transparent;
    if (picture_) picture_->Transparent = transparent;
    if (HandleAllocated()) Handle()->update();
}

}  // namespace vcl

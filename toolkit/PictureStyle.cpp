#include "toolkit/PictureStyle.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QWidget>

#include <map>
#include <optional>
#include <tuple>

namespace toolkit {

namespace {

// Asks the style for its picture each time a size, mode or state is first wanted, keeps what it gave for that
// and lets the rest of the picture go.
class StandardIconEngine : public QIconEngine {
public:
    StandardIconEngine(const QStyle& style, QStyle::StandardPixmap which, const QWidget* widget)
        : style_(&style), which_(which), widget_(widget) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Variant(size, mode, state).pixmap;
    }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Variant(size, mode, state).actualSize;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        // As the style's own icons paint: the picture for the rectangle's size in device pixels, over the
        // rectangle (QIcon has already fitted the rectangle to the picture).
        const qreal ratio =
            painter->device() != nullptr ? painter->device()->devicePixelRatio() : qApp->devicePixelRatio();
        painter->drawPixmap(rect, pixmap(rect.size() * ratio, mode, state));
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Base().availableSizes(mode, state);
    }

    bool isNull() override {
        if (!null_.has_value()) {
            null_ = Base().isNull();
        }
        return *null_;
    }

    QString key() const override { return QStringLiteral("toolkit::StandardIconEngine"); }
    QIconEngine* clone() const override { return new StandardIconEngine(*this); }

private:
    struct Drawn {
        QPixmap pixmap;
        QSize actualSize;
    };

    QIcon Base() const { return style_ != nullptr ? style_->standardIcon(which_, nullptr, widget_) : QIcon(); }

    const Drawn& Variant(const QSize& size, QIcon::Mode mode, QIcon::State state) {
        const auto key = std::make_tuple(size.width(), size.height(), static_cast<int>(mode), static_cast<int>(state));
        auto found = drawn_.find(key);
        if (found == drawn_.end()) {
            QIcon base = Base();
            found =
                drawn_.emplace(key, Drawn{base.pixmap(size, mode, state), base.actualSize(size, mode, state)}).first;
        }
        return found->second;
    }

    QPointer<const QStyle> style_;
    QStyle::StandardPixmap which_;
    QPointer<const QWidget> widget_;
    std::map<std::tuple<int, int, int, int>, Drawn> drawn_;
    std::optional<bool> null_;
};

} // namespace

PictureStyle::PictureStyle() = default;

QIcon PictureStyle::standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const {
    // A picture chosen by an option is made at once: the option does not outlive the call.
    if (option != nullptr || baseStyle() == nullptr) {
        return QProxyStyle::standardIcon(which, option, widget);
    }
    return QIcon(new StandardIconEngine(*baseStyle(), which, widget));
}

} // namespace toolkit

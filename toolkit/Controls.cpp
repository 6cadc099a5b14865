#include "toolkit/Controls.h"

#include "toolkit/GroupBox.h"
#include "toolkit/StoredTextRules.h"
#include "toolkit/StringGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QIcon>
#include <QIconEngine>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>

namespace toolkit {

QFrame* MakePanel(QWidget* parent, const char* name, QRect geometry, QFrame::Shadow shadow, int lineWidth) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(shadow);
    panel->setLineWidth(lineWidth);
    panel->setGeometry(geometry);
    return panel;
}

GroupBox* MakeGroup(QWidget* parent, const char* name, const char* caption, QRect geometry) {
    auto* group = new GroupBox(QString::fromUtf8(caption), parent);
    group->setObjectName(name);
    group->setGeometry(geometry);
    return group;
}

void Colour(QWidget& widget, QPalette::ColorRole role, const QColor& color) {
    QPalette palette = widget.palette();
    palette.setColor(role, color);
    widget.setPalette(palette);
    if (role == QPalette::Window) {
        widget.setAutoFillBackground(true);
    }
}

void MakeBold(QWidget& widget) {
    QFont bold = widget.font();
    bold.setBold(true);
    widget.setFont(bold);
}

QLineEdit* MakeStoredTextEdit(QWidget* parent, const char* name, QRect geometry, int maxLength) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setGeometry(geometry);
    // White and flat: a plain one-pixel border instead of the sunken frame.
    edit->setStyleSheet(
        QStringLiteral("QLineEdit#%1 { background: white; border: 1px solid black; }").arg(QLatin1String(name)));
    ApplyStoredTextRules(*edit, maxLength);
    return edit;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption, QRect geometry) {
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

namespace {

// Reads each size of a picture from the resources only when the picture is first drawn at that size, not when
// the icon is made: reading it would hold up every window that shows it, and the first read loads the image
// plugins.
class ResourceIconEngine : public QIconEngine {
public:
    ResourceIconEngine(QString pathPattern, QList<int> sizes) : pattern_(std::move(pathPattern)), sizes_(sizes) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        // The smallest picture at least as large as asked, else the largest.
        const int wanted = std::max(size.width(), size.height());
        int index = 0;
        while (index + 1 < sizes_.size() && sizes_[index] < wanted) {
            ++index;
        }
        if (read_.size() != sizes_.size()) {
            read_.resize(sizes_.size());
        }
        QPixmap& picture = read_[index];
        if (picture.isNull()) {
            picture.load(pattern_.arg(sizes_[index]));
        }
        QPixmap shown = picture;
        if (!shown.isNull() && (shown.width() > size.width() || shown.height() > size.height())) {
            shown = shown.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        }
        if (mode != QIcon::Normal && !shown.isNull()) {
            QStyleOption option;
            option.palette = QGuiApplication::palette();
            shown = QApplication::style()->generatedIconPixmap(mode, shown, &option);
        }
        return shown;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        const qreal ratio = painter->device() != nullptr ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap shown = pixmap(rect.size() * ratio, mode, state);
        shown.setDevicePixelRatio(ratio);
        const QSize logical = shown.deviceIndependentSize().toSize();
        painter->drawPixmap(QRect(rect.center() - QPoint(logical.width() / 2, logical.height() / 2), logical), shown);
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (int each : sizes_) {
            sizes << QSize(each, each);
        }
        return sizes;
    }

    QIconEngine* clone() const override { return new ResourceIconEngine(*this); }

private:
    QString pattern_;
    QList<int> sizes_;
    QList<QPixmap> read_;
};

} // namespace

QIcon ResourceIcon(const QString& pathPattern, QList<int> sizes) {
    return QIcon(new ResourceIconEngine(pathPattern, std::move(sizes)));
}

QIcon GlyphIcon(Glyph glyph) {
    // Qt's own button pictures, taken straight from its resources: the style would first look each one up in
    // the icon themes.
    static constexpr const char* kNames[] = {"apply", "cancel", "close", "open", "save"};
    static std::array<QIcon, std::size(kNames)> icons;
    // The pictures must not outlive the application.
    [[maybe_unused]] static const bool released = [] {
        qAddPostRoutine([] { icons.fill(QIcon()); });
        return true;
    }();
    QIcon& icon = icons[static_cast<size_t>(glyph)];
    if (icon.isNull()) {
        icon = ResourceIcon(QStringLiteral(":/qt-project.org/styles/commonstyle/images/standardbutton-%1-%2.png")
                                .arg(QLatin1String(kNames[static_cast<size_t>(glyph)]), QStringLiteral("%1")),
                            {16, 32});
    }
    return icon;
}

QPushButton* MakeBitButton(QWidget* parent, const char* name, const char* caption, QRect geometry, Glyph glyph) {
    QPushButton* button = MakeButton(parent, name, caption, geometry);
    button->setIcon(GlyphIcon(glyph));
    MakeBold(*button);
    return button;
}

OkNoButtons MakeOkNoButtons(QWidget* parent, QPoint okAt, QPoint noAt) {
    const QSize size(120, 25);
    return {MakeBitButton(parent, "BBOk", "Все ОК!", QRect(okAt, size), Glyph::Ok),
            MakeBitButton(parent, "BBNo", "Ну уж НЕТ", QRect(noAt, size), Glyph::No)};
}

QPushButton* MakeCloseButton(QWidget* parent, QPoint at) {
    return MakeBitButton(parent, "BBOk", "Закрыть", QRect(at, QSize(120, 25)), Glyph::Close);
}

QCheckBox* MakeCheckBox(QWidget* parent, const char* name, const char* caption, int left, int top) {
    auto* check = new QCheckBox(QString::fromUtf8(caption), parent);
    check->setObjectName(name);
    check->setGeometry(left, top, check->sizeHint().width(), 17);
    return check;
}

StringGrid* MakeGrid(QWidget* parent, const char* name, QRect geometry, int cols, int rows) {
    auto* grid = new StringGrid(parent);
    grid->setObjectName(name);
    grid->setGeometry(geometry);
    grid->SetColCount(cols);
    grid->SetRowCount(rows);
    grid->SetFixedRows(1);
    grid->SetFixedCols(1);
    grid->SetDefaultRowHeight(15);
    grid->SetFixedColor(kSilver);
    grid->SetFitToTexts(true);
    return grid;
}

StringGrid* MakeReportGrid(QWidget* parent, QRect geometry) {
    StringGrid* grid = MakeGrid(parent, "SOtchet", geometry, 3, 2);
    grid->SetColWidths(0, {45, 270, 45});
    const char* headers[] = {"№", "Наименование", "Кол"};
    for (int col = 0; col < 3; ++col) {
        grid->SetCell(col, 0, QString::fromUtf8(headers[col]));
    }
    grid->SetEditable(true);
    return grid;
}

QFont TitleFont() {
    QFont font(QStringLiteral("Sans"));
    // 8 points bold, sized the way a window manager sizes it: by the screen's own resolution, which may be finer
    // than the one the program's windows are laid out in.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal dpi = screen != nullptr ? std::max(screen->logicalDotsPerInchY(), screen->physicalDotsPerInchY()) : 96;
    font.setPixelSize(qRound(8 * dpi / 72));
    font.setBold(true);
    return font;
}

int TitleBarWidth(const QString& title) {
    // The icon and three buttons of a title bar, with their margins and the label's own padding.
    constexpr int kTitleBarRoom = 130;
    return QFontMetrics(TitleFont()).horizontalAdvance(title) + kTitleBarRoom;
}

void CentreOnScreen(QWidget& window) {
    const QRect area = window.screen()->availableGeometry();
    // The frame, once the window has been shown: what it added around the client area then.
    const QSize frame = window.frameGeometry().size() - window.geometry().size();
    const QSize outer = window.size() + frame;
    window.move(area.center().x() - outer.width() / 2, area.center().y() - outer.height() / 2);
}

} // namespace toolkit

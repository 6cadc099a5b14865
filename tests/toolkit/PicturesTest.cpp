// The pictures the program shows come from resources built into it, whatever icon theme the desktop has.
#include "toolkit/Controls.h"
#include "toolkit/GroupBox.h"
#include "toolkit/PictureStyle.h"

#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QStyleOptionGroupBox>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(GlyphIconTest, EveryGlyphHasItsPictureInBothSizesAndIsBuiltOnce) {
    for (toolkit::Glyph glyph :
         {toolkit::Glyph::Ok, toolkit::Glyph::No, toolkit::Glyph::Close, toolkit::Glyph::Open, toolkit::Glyph::Save}) {
        const QIcon icon = toolkit::GlyphIcon(glyph);
        const int index = static_cast<int>(glyph);
        ASSERT_FALSE(icon.isNull()) << index;
        EXPECT_EQ(icon.availableSizes(), (QList<QSize>{{16, 16}, {32, 32}})) << index;
        EXPECT_FALSE(icon.pixmap(16).isNull()) << index;
        EXPECT_FALSE(icon.pixmap(32).isNull()) << index;
        EXPECT_EQ(toolkit::GlyphIcon(glyph).cacheKey(), icon.cacheKey()) << index;
    }
    EXPECT_NE(toolkit::GlyphIcon(toolkit::Glyph::Open).cacheKey(), toolkit::GlyphIcon(toolkit::Glyph::Save).cacheKey());
}

QImage Painted(const QIcon& icon) {
    QImage image(24, 20, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    icon.paint(&painter, image.rect());
    return image;
}

// The application's style gives the default style's standard pictures, made when drawn: the same picture at
// every size and in every mode, painted the same, with the same sizes on offer.
TEST(PictureStyleTest, StandardPicturesAreTheDefaultStylesAtEverySizeAndMode) {
    ASSERT_NE(dynamic_cast<toolkit::PictureStyle*>(QApplication::style()), nullptr);
    const QStyle& style = *QApplication::style();
    const QStyle& base = *static_cast<const toolkit::PictureStyle&>(style).baseStyle();
    for (QStyle::StandardPixmap which :
         {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_TitleBarCloseButton, QStyle::SP_ArrowBack,
          QStyle::SP_FileDialogToParent, QStyle::SP_FileDialogNewFolder, QStyle::SP_FileDialogDetailedView,
          QStyle::SP_DirIcon, QStyle::SP_FileIcon, QStyle::SP_DriveHDIcon, QStyle::SP_DialogOpenButton,
          QStyle::SP_DialogCancelButton}) {
        const QIcon drawn = style.standardIcon(which);
        const QIcon made = base.standardIcon(which);
        ASSERT_FALSE(drawn.isNull()) << which;
        EXPECT_EQ(drawn.availableSizes(), made.availableSizes()) << which;
        for (int size : {16, 20, 32}) {
            for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active}) {
                EXPECT_EQ(drawn.actualSize(QSize(size, size), mode), made.actualSize(QSize(size, size), mode))
                    << which << " " << size;
                EXPECT_EQ(drawn.pixmap(size, mode).toImage(), made.pixmap(size, mode).toImage())
                    << which << " " << size << " " << mode;
            }
        }
        EXPECT_EQ(Painted(drawn), Painted(made)) << which;
    }
}

// The caption is bold, the controls inside keep the font of the window, and the frame leaves room for the
// bold caption, as wide as the bold text.
class CaptionProbe : public GroupBox {
public:
    using GroupBox::GroupBox;
    QStyleOptionGroupBox Option() const {
        QStyleOptionGroupBox option;
        initStyleOption(&option);
        return option;
    }
};

TEST(GroupBoxTest, CaptionIsMeasuredBoldWhileTheControlsInsideKeepTheWindowFont) {
    QWidget window;
    CaptionProbe group(QString::fromUtf8("Накладные поступления:"), &window);
    QWidget child(&group);
    QFont bold = window.font();
    bold.setBold(true);
    EXPECT_FALSE(group.font().bold());
    EXPECT_FALSE(child.font().bold());
    const QStyleOptionGroupBox option = group.Option();
    EXPECT_EQ(option.fontMetrics.horizontalAdvance(group.title()), QFontMetrics(bold).horizontalAdvance(group.title()));
    EXPECT_GT(option.fontMetrics.horizontalAdvance(group.title()),
              QFontMetrics(window.font()).horizontalAdvance(group.title()));
}

} // namespace

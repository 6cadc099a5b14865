// The pictures the program shows come from resources built into it, whatever icon theme the desktop has.
#include "toolkit/Controls.h"
#include "toolkit/GroupBox.h"

#include <QIcon>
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
